#!/usr/bin/env bash
# Keys typed on the real keyboard reach the program: the name typed into the details form shows
# in the window as the headless machine shows it, a letter with an accent as its plain capital.
source "$(dirname "$0")/sdl_session.bash"
disk=$build/disk
[ -d "$disk" ] || fail "no program disk in $build"

# The form before and after the name, from the headless machine; both runs end waiting for a key.
# The form is up well before 30 s of virtual time (speed measurement and opening picture).
headless() {
  echo "$1" >"$work/keys.txt"
  "$program" --host headless --mute --drive-a "$disk" --keys "$work/keys.txt" >/dev/null 2>&1 || true
}
headless "wait 30s
screenshot $work/form.png"
headless "type zoey
screenshot $work/typed.png"
[ -s "$work/form.png" ] && [ -s "$work/typed.png" ] || fail "the headless runs left no screenshots"

# Below the name's row: the frame and the form, without the blinking cursor.
form_area=320x136+0+64
# The four cells of the name, row 7 from column 9.
name_area=32x8+64+48

# Waits up to $2 seconds for the window's picture to match $1 in the area $3.
wait_for_picture() {
  local differing= deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    capture_window "$work/window.png" "$work/seen.png"
    differing=$(pixels_differing "$work/seen.png" "$1" "$3")
    [ "$differing" = 0 ] && return
    sleep 0.25
  done
  fail "after $2 s, $differing pixels of $3 still differ from $(basename "$1")"
}

start_x_server
start_program --drive-a "$disk" --mute --speed 4
wait_for_window
wait_for_picture "$work/form.png" 40 "$form_area"

xdotool windowfocus --sync "$window"
xdotool type --delay 50 zoëy
wait_for_picture "$work/typed.png" 10 "$name_area"

kill -TERM "$program_pid"
wait_for_program
[ "$status" -eq 143 ] || fail "the program ended with status $status on a terminate signal"
echo "the name typed on the keyboard shows in the window's details form"
