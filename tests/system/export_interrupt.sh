#!/usr/bin/env bash
# Ctrl+C while a greeting is exported: the program stops with status 130 and leaves nothing, no
# half-made video beside the asked name and no greeting disk in the temporary folder.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" "$work/tmp"

fail() {
  echo "FAIL: $*"
  exit 1
}

# A background job starts with SIGINT ignored, which the program keeps: the run gets the usual
# handling back.
TMPDIR="$work/tmp" env --default-signal=INT "$program" --export "$work/out/greeting.mp4" --name anna --age 7 \
  2>"$work/log" &
pid=$!
# Frames are being encoded once the hidden file beside the asked name has grown.
for _ in $(seq 1 1200); do
  find "$work/out" -name '.greeting.mp4.*' -size +1k | grep -q . && break
  kill -0 $pid 2>/dev/null || fail "the export ended before it could be stopped: $(cat "$work/log")"
  sleep 0.05
done
find "$work/out" -name '.greeting.mp4.*' -size +1k | grep -q . || fail "no frames were written"
kill -INT $pid
status=0
wait $pid || status=$?

[ "$status" -eq 130 ] || fail "status $status, not 130: $(cat "$work/log")"
grep -q "was not written" "$work/log" || fail "no word of the stop: $(cat "$work/log")"
[ -z "$(ls -A "$work/out")" ] || fail "left beside the asked name: $(ls -A "$work/out")"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the temporary folder: $(ls -A "$work/tmp")"
echo "Ctrl+C during an export leaves nothing behind"
