#!/usr/bin/env bash
# A run killed outright (SIGKILL, no handler runs) at chosen points leaves nothing that passes for
# its output: no printout, page, video, screenshot or recording under its name or beside it, no
# temporary greeting disk, and no page of an old recipient beside a greeting disk begun anew. A
# stop signal that comes once an export is whole ends nothing: the run says it succeeded. Each
# run is held by strace at the system call named, which delivers the signal there.
set -euo pipefail
program=$1
build=$2

command -v strace >/dev/null || {
  echo "SKIP: strace is not installed"
  exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  [ -s "$work/log" ] && sed 's/^/  program: /' "$work/log"
  exit 1
}

mkdir "$work/A" "$work/tmp"
cp "$build/disk"/* "$work/A/"

# Runs the program under strace, which sends signal $1 at the first call of the system call $2
# (that touches the path $3, unless it is -); the rest are the program's arguments. Sets $status.
run_until() {
  local signal=$1 call=$2 path=$3
  shift 3
  local only=()
  [ "$path" = - ] || only=(-P "$path")
  status=0
  TMPDIR="$work/tmp" strace -f -o /dev/null "${only[@]}" -e trace="$call" \
    -e inject="$call:signal=$signal:when=1" "$program" "$@" >"$work/log" 2>&1 || status=$?
}

# Nothing in folder $1 but the names after it.
expect_only() {
  local folder=$1 found expected=""
  shift
  found=$(find "$folder" -mindepth 1 -printf '%f ' | tr ' ' '\n' | sort | tr '\n' ' ')
  [ $# -eq 0 ] || expected=$(printf '%s ' "$@" | tr ' ' '\n' | sort | tr '\n' ' ')
  [ "$found" = "$expected" ] || fail "$folder holds: $found"
}

# A printout killed as its first file is about to be named.
printf 'key Enter Enter\ntype 2\ntype 121\ntype HAPPY\nkey Enter\ntype BIRTHDAY\nkey Enter Enter Enter Enter\nwait 10s\ntype E\n' >"$work/print.keys"
mkdir "$work/printouts"
run_until KILL fsync - --host headless --mute --keys "$work/print.keys" --drive-a "$work/A" \
  --printer "folder:$work/printouts"
[ "$status" -eq 137 ] || fail "printout: the run was not killed (status $status)"
expect_only "$work/printouts"

# The screenshot and the recording killed as the first of them is about to be named: the files
# of an earlier run are as they were.
mkdir "$work/out"
printf 'old picture' >"$work/out/last.png"
printf 'old sound' >"$work/out/sound.wav"
printf 'wait 5s\n' >"$work/show.keys"
printf '"BOB","9"\r\n\x1a' >"$work/name.dat"
mkdir "$work/greeting"
cp "$work/A"/* "$work/greeting/"
rm "$work/greeting/JB12.HSL"
cp "$work/name.dat" "$work/greeting/NAME.DAT"
run_until KILL fsync - --host headless --mute --keys "$work/show.keys" \
  --drive-a "$work/greeting" --screenshot "$work/out/last.png" --wav "$work/out/sound.wav"
[ "$status" -eq 137 ] || fail "screenshot: the run was not killed (status $status)"
[ "$(cat "$work/out/last.png")" = "old picture" ] || fail "the old screenshot was changed"
[ "$(cat "$work/out/sound.wav")" = "old sound" ] || fail "the old recording was changed"
expect_only "$work/out" last.png sound.wav

# A greeting disk begun over an old one, killed as the first file is copied onto it: the old
# recipient's page is gone with the old details.
mkdir "$work/B"
cp "$work/greeting"/* "$work/B/"
printf '<html>BOB,9</html>' >"$work/B/GREETING.HTM"
printf 'type ANN\nkey Enter\ntype 7\nkey Enter\nkey 3\ntype y\ntype b\nkey Enter\nwait 5s\nkey E\n' \
  >"$work/disk.keys"
run_until KILL openat "$work/B/JUBILORA.EXE" --host headless --mute --keys "$work/disk.keys" \
  --drive-a "$work/A" --drive-b "$work/B"
[ "$status" -eq 137 ] || fail "disk: the run was not killed (status $status)"
[ ! -e "$work/B/GREETING.HTM" ] || fail "the old recipient's page is left: $(cat "$work/B/GREETING.HTM")"
! grep -q BOB "$work/B/NAME.DAT" || fail "the old details are left in NAME.DAT"

# An export killed as its video is about to be named: nothing beside the asked name, no greeting
# disk in the temporary folder.
mkdir "$work/video"
run_until KILL fsync - --export "$work/video/greeting.gif" --name anna --age 7 --fps 2 \
  --export-size 320x240
[ "$status" -eq 137 ] || fail "export: the run was not killed (status $status)"
expect_only "$work/video"
expect_only "$work/tmp"

# SIGTERM as the export's whole video is about to be named: the file is given its name, and the
# run ends as a success.
run_until TERM fsync - --export "$work/video/greeting.gif" --name anna --age 7 --fps 2 \
  --export-size 320x240
[ "$status" -eq 0 ] || fail "export: a stop after the video was whole gave status $status"
[ "$(head -c 3 "$work/video/greeting.gif")" = GIF ] || fail "export: no video was named"
expect_only "$work/video" greeting.gif

echo "a run killed at its chosen points leaves nothing half-made; a late stop ends nothing"
