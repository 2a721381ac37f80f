#!/usr/bin/env bash
# The real window under an X server of its own: the program's picture is in it, scaled to the
# monitor's shape, and asking the window to close ends the program normally.
source "$(dirname "$0")/sdl_session.bash"
close_window=$build/tests/x_close_window
[ -x "$close_window" ] || fail "the helper $close_window is not built"

start_x_server
mkdir "$work/drive"
start_program --drive-a "$work/drive" --screenshot "$work/final.png"
wait_for_window

# A wider window than the monitor's shape: the picture keeps its shape between black bars.
xdotool windowsize "$window" 1040 720
# A program built with the sanitizers draws its first frames slowly: give it time.
sleep 4
grab_window "$work/window.xwd"

"$close_window" "$window" || fail "could not ask the window to close"
wait_for_program
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
[ -s "$work/final.png" ] || fail "no final screenshot"

window_picture "$work/window.xwd" "$work/window.png" "$work/seen.png"

[ "$width" -eq 1040 ] && [ "$height" -eq 720 ] || fail "the window is ${width}x${height}"
differing=$(compare -metric AE -fuzz 2% "$work/seen.png" "$work/final.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing of the picture's pixels differ from the program's screenshot"

# The bars beside the picture are black.
bars=$(convert "$work/window.png" -crop "${area_x}x${height}+0+0" +repage \
  \( "$work/window.png" -crop "$((width - area_x - area_w))x${height}+$((area_x + area_w))+0" \
  +repage \) -append -format '%[fx:maxima]' info:)
[ "$bars" = 0 ] || fail "the bars beside the picture are not black"

# Being told to end by the system ends the program through its normal end too, while it sleeps
# waiting for a key, with the signal's status and a line saying why.
start_program --drive-a "$work/drive" --mute --screenshot "$work/stopped.png"
wait_for_window
kill -TERM "$program_pid"
wait_for_program
[ "$status" -eq 143 ] || fail "the program ended with status $status on a terminate signal"
grep -qx "jubilora: ended by SIGTERM" "$work/program.log" || fail "no line on standard error"
[ -s "$work/stopped.png" ] || fail "no final screenshot after the terminate signal"

echo "the window shows the program's picture; closing it or a terminate signal ends the program"
