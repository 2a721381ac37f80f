#!/usr/bin/env bash
# The real window under an X server of its own, drawn either way (straight into the window's
# pixels, or by SDL's renderer): it shows the picture the headless machine shows, scaled to the
# monitor's shape between black bars, after a resize, in fullscreen and back; asking the window
# to close ends the program normally.
source "$(dirname "$0")/sdl_session.bash"
close_window=$build/tests/x_close_window
[ -x "$close_window" ] || fail "the helper $close_window is not built"
disk=$build/disk
[ -d "$disk" ] || fail "no program disk in $build"

# The details form, from the headless machine.
run_headless "$disk" "wait 30s
screenshot $work/form.png"
[ -s "$work/form.png" ] || fail "the headless run left no screenshot"

# Waits for the window to show the form at the size $2 x $3 ($1 names the moment), and checks
# that the bars beside or above and below the picture are black.
expect_form() {
  local size=
  for _ in $(seq 100); do
    size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    [ "$size" = "$2x$3" ] && break
    sleep 0.05
  done
  wait_for_picture "$work/form.png" 10 "$form_area"
  [ "$width" -eq "$2" ] && [ "$height" -eq "$3" ] || fail "$1: the window is ${width}x${height}"
  bars=$(convert "$work/window.png" -fill black -draw \
    "rectangle $area_x,$area_y $((area_x + area_w - 1)),$((area_y + area_h - 1))" \
    -format '%[fx:maxima]' info:)
  [ "$bars" = 0 ] || fail "$1: the bars beside the picture are not black"
}

start_x_server
start_window_manager
for renderer in surface gpu; do
  start_program --drive-a "$disk" --speed 4 --mute --renderer "$renderer" \
    --screenshot "$work/final.png"
  wait_for_window
  # A program built with the sanitizers draws its first frames slowly: give it time.
  wait_for_picture "$work/form.png" 40 "$form_area"

  # A wider window than the monitor's shape.
  xdotool windowsize "$window" 1040 720
  expect_form "$renderer, resized" 1040 720
  # Fullscreen fills the X server's screen, of another shape again; F11 again goes back.
  xdotool windowfocus --sync "$window" key F11
  expect_form "$renderer, fullscreen" 1280 1024
  xdotool key F11
  expect_form "$renderer, back from fullscreen" 1040 720

  "$close_window" "$window" || fail "could not ask the window to close"
  wait_for_program
  [ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
  [ -s "$work/final.png" ] || fail "no final screenshot"
  rm "$work/final.png"
done

# Being told to end by the system ends the program through its normal end too, while it sleeps
# waiting for a key, with the signal's status and a line saying why.
start_program --drive-a "$disk" --mute --screenshot "$work/stopped.png"
wait_for_window
kill -TERM "$program_pid"
wait_for_program
[ "$status" -eq 143 ] || fail "the program ended with status $status on a terminate signal"
grep -qx "jubilora: ended by SIGTERM" "$work/program.log" || fail "no line on standard error"
[ -s "$work/stopped.png" ] || fail "no final screenshot after the terminate signal"

echo "the window shows the headless picture, resized and in fullscreen, drawn either way;" \
  "closing it or a terminate signal ends the program"
