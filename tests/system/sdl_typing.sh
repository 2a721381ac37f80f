#!/usr/bin/env bash
# Keys typed on the real keyboard reach the program: the name typed into the details form shows
# in the window as the headless machine shows it, a letter with an accent as its plain capital.
source "$(dirname "$0")/sdl_session.bash"
disk=$build/disk
[ -d "$disk" ] || fail "no program disk in $build"

# The form before and after the name, from the headless machine; both runs end waiting for a key.
# The form is up well before 30 s of virtual time (speed measurement and opening picture).
run_headless "$disk" "wait 30s
screenshot $work/form.png"
run_headless "$disk" "type zoey
screenshot $work/typed.png"
[ -s "$work/form.png" ] && [ -s "$work/typed.png" ] || fail "the headless runs left no screenshots"

# The four cells of the name, row 7 from column 9.
name_area=32x8+64+48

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
