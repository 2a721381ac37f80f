#!/usr/bin/env bash
# A file-size limit (ulimit -f) is met as a full disk: the program says so in its own words and
# goes on or ends as it does on a full disk, instead of being ended without a word by SIGXFSZ.
# shellcheck source=disk_session.bash
source "$(dirname "$0")/disk_session.bash"
make_reference

# Runs the program's arguments with files limited to 12 KiB, less than the largest picture sheet
# and more than a screenshot; sets $status.
limited() {
  status=0
  bash -c 'ulimit -f 12; exec "$@"' limited "$@" >"$work/limited.log" 2>&1 || status=$?
}

# An export: the video does not fit, the run ends with the error status and leaves nothing.
mkdir "$work/video"
limited "$program" --export "$work/video/greeting.gif" --name anna --age 7 --fps 2 \
  --export-size 320x240
[ "$status" -eq 1 ] || fail "export: status $status: $(cat "$work/limited.log")"
grep -q "File too large" "$work/limited.log" || fail "export: no reason given: $(cat "$work/limited.log")"
[ -z "$(ls -A "$work/video")" ] || fail "export: left $(ls -A "$work/video")"

# A greeting disk: the copy stops with the error lines, as on a full diskette.
mkdir -p "$work/limit/B"
copy_script "$work/limit/shot" >"$work/limit/keys"
limited "$program" --host headless --mute --keys "$work/limit/keys" --drive-a "$work/A" \
  --drive-b "$work/limit/B"
[ "$status" -eq 0 ] || fail "disk: status $status: $(cat "$work/limited.log")"
expect_error_screens limit

echo "a file-size limit is met as a full disk"
