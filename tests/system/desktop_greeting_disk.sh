#!/usr/bin/env bash
# The window program as started from the desktop menu, with no drive options, on a desktop with
# a session bus and a notification service (a stand-in from python3-dbusmock). Menu choice 3 to
# drive B makes the greeting disk in the home folder: the original's files as a --drive-b run
# makes them, GREETING.HTM for the recipient and GREETING.MP4 of the greeting's length. The
# notice says so, and its "Open folder" opens the folder with the desktop's opener. Then drive A
# without a change of diskettes: the copy stops with the error lines and the program disk is
# left as it was.
set -euo pipefail
if [ -z "${JUBILORA_TEST_SESSION_BUS:-}" ]; then
  for tool in dbus-run-session gdbus ffprobe; do
    command -v "$tool" >/dev/null || {
      echo "SKIP: no $tool (scripts/install-deps installs it)"
      exit 77
    }
  done
  /usr/bin/python3 -c 'import dbusmock' 2>/dev/null || {
    echo "SKIP: no python3-dbusmock (scripts/install-deps installs it)"
    exit 77
  }
  JUBILORA_TEST_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/sdl_session.bash"
speed=4

# A copy of the built program with its program disk and greeting page template beside it, so a
# fault here can never touch the build's own program disk.
[ -f "$build/GREETING.HTM" ] ||
  fail "no greeting page template $build/GREETING.HTM: the browser build (scripts/web) makes it"
mkdir "$work/program" "$work/home" "$work/bin"
cp "$program" "$work/program/jubilora"
cp -r "$build/disk" "$work/program/disk"
cp "$build/GREETING.HTM" "$work/program/GREETING.HTM"
program=$work/program/jubilora
program_disk=$work/program/disk
greetings=$work/home/jubilora-greetings

# The desktop's opener, standing in: it only notes what it was asked to open.
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"

notify_log=$work/notifications.log
/usr/bin/python3 -m dbusmock --session --template notification_daemon -l "$notify_log" \
  >"$work/dbusmock.out" 2>&1 &
mock_pid=$!
for _ in $(seq 100); do
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null |
    grep -q true && break
  sleep 0.1
done

# The screens to wait for, from the headless machine, which the same keys drive the same way.
cat >"$work/reference.keys" <<EOF
wait 30s
screenshot $work/form.png
type ZOE
key Enter
wait 2s
screenshot $work/age.png
type 7
key Enter
wait 5s
screenshot $work/menu.png
key 3
wait 3s
screenshot $work/confirm.png
type y
wait 2s
screenshot $work/drive.png
type b
wait 2s
screenshot $work/prompt.png
key Enter
wait 5s
screenshot $work/back.png
key 3
type y
type a
wait 2s
screenshot $work/swap.png
key Enter
wait 2s
screenshot $work/error.png
key Enter
key E
EOF
mkdir "$work/reference" "$work/reference-a"
cp "$program_disk"/* "$work/reference-a/"
HOME=$work/reference-home "$program" --host headless --mute --speed "$speed" \
  --keys "$work/reference.keys" --drive-a "$work/reference-a" --write-protect A \
  --drive-b "$work/reference" >"$work/reference.log" 2>&1 ||
  fail "the reference run ended with status $?: $(cat "$work/reference.log")"

hashes_before=$(cd "$program_disk" && sha256sum -- *)

start_x_server
start_window_manager
HOME=$work/home PATH=$work/bin:$PATH timeout --foreground 500 "$program" --mute --speed "$speed" \
  >"$work/program.log" 2>&1 &
program_pid=$!
wait_for_window
xdotool windowfocus --sync "$window"

# Each answer is typed once its question is up: every question throws away keys typed before.
answer() { # reference area keys...
  wait_for_picture "$work/$1.png" 60 "$2"
  sleep 0.5
  shift 2
  xdotool "$@"
}
whole_rows() { echo "320x$(($1 * 8))+0+0"; }
menu_area=200x40+40+8
answer form "$form_area" type --delay 100 zoe
xdotool key Return
answer age 32x8+64+48 type 7
xdotool key Return
answer menu "$menu_area" type 3
answer confirm "$(whole_rows 13)" type y
answer drive "$(whole_rows 13)" type b
answer prompt "$(whole_rows 12)" key Return
wait_for_picture "$work/back.png" 60 "$menu_area"

# The disk's files, as the --drive-b run made them.
for file in "$work/reference"/*; do
  name=$(basename "$file")
  [ "$name" = GREETING.HTM ] && continue
  cmp -s "$file" "$greetings/$name" || fail "$name in the default drive B differs from a --drive-b run"
done

# The notice comes once the video is whole.
for _ in $(seq 400); do
  grep -q 'Greeting disk for ZOE is ready' "$notify_log" 2>/dev/null && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
  sleep 1
done
notice=$(grep 'Greeting disk for ZOE is ready' "$notify_log") ||
  fail "no notice of the greeting disk; the service heard: $(cat "$notify_log")"
case $notice in
  *'GREETING.HTM and GREETING.MP4 in ~/jubilora-greetings'*'"open", "Open folder"'*) ;;
  *) fail "the notice says: $notice" ;;
esac

# GREETING.HTM for the recipient, as --export makes it.
"$program" --export "$work/zoe.html" --name ZOE --age 7 || fail "the page export failed"
cmp -s "$work/zoe.html" "$greetings/GREETING.HTM" || fail "GREETING.HTM is not ZOE's page"

# GREETING.MP4 as long as the greeting plays: the same disk's greeting as a small animated
# picture of one frame a second lasts as long, to its last second.
"$program" --export "$work/greeting.gif" --drive-a "$greetings" --speed "$speed" --fps 1 \
  --export-size 320x240 >/dev/null 2>&1 || fail "the greeting disk does not play"
played=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/greeting.gif")
video=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$greetings/GREETING.MP4") ||
  fail "GREETING.MP4 is not a video"
awk -v a="$played" -v b="$video" 'BEGIN { d = a - b; exit !(d < 1.5 && d > -1.5 && b > 30) }' ||
  fail "GREETING.MP4 lasts $video s; the greeting plays for $played s"
[ -z "$(find "$greetings" -name '.*')" ] || fail "the export left a hidden file behind"

# "Open folder" opens the folder: the notice was the service's first, number 1.
gdbus call --session --dest org.freedesktop.Notifications \
  --object-path /org/freedesktop/Notifications --method org.freedesktop.DBus.Mock.EmitSignal \
  org.freedesktop.Notifications ActionInvoked us "[<uint32 1>, <'open'>]" >/dev/null
for _ in $(seq 50); do
  [ -s "$work/opened" ] && break
  sleep 0.1
done
[ "$(cat "$work/opened" 2>/dev/null)" = "$greetings" ] ||
  fail "the opener was asked for: $(cat "$work/opened" 2>/dev/null)"

# Drive A, the program disk still in it: the copy stops at its first write.
answer back "$menu_area" type 3
answer confirm "$(whole_rows 13)" type y
answer drive "$(whole_rows 13)" type a
answer swap "$(whole_rows 12)" key Return
wait_for_picture "$work/error.png" 60 "$(whole_rows 21)"
[ "$(cd "$program_disk" && sha256sum -- *)" = "$hashes_before" ] ||
  fail "the program disk changed"
xdotool key Return
answer back "$menu_area" type e
wait_for_program
[ "$status" -eq 0 ] || fail "the program ended with status $status"
kill "$mock_pid" 2>/dev/null || true
echo "the greeting disk made in the window lands in the home folder with its page and video," \
  "the desktop hears of it, and the program disk stays as it was"
