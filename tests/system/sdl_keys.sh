#!/usr/bin/env bash
# The host's own keys on the real keyboard act on the machine: F12 puts the next diskette in
# drive A, Shift+F12 in drive B, and the window title always shows what is in the drives.
source "$(dirname "$0")/sdl_session.bash"

# Waits up to two seconds for the window title to become $1.
expect_title() {
  for _ in $(seq 40); do
    [ "$(window_title)" = "$1" ] && return
    sleep 0.05
  done
  fail "the window title is '$(window_title)', not '$1'"
}

start_x_server
mkdir "$work/first" "$work/second" "$work/b1" "$work/b2"
start_program --drive-a "$work/first" --drive-a "$work/second" \
  --drive-b "$work/b1" --drive-b "$work/b2" --mute
wait_for_window
xdotool windowfocus --sync "$window"

expect_title "Jubilora - A: first (1/2)  B: b1 (1/2)"
xdotool key F12
expect_title "Jubilora - A: second (2/2)  B: b1 (1/2)"
xdotool key shift+F12
expect_title "Jubilora - A: second (2/2)  B: b2 (2/2)"
xdotool key F12
expect_title "Jubilora - A: first (1/2)  B: b2 (2/2)"

kill -TERM "$program_pid"
wait_for_program
[ "$status" -eq 143 ] || fail "the program ended with status $status on a terminate signal"
echo "F12 and Shift+F12 swap the diskettes, and the title shows them"
