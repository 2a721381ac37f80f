#!/usr/bin/env bash
# Ctrl+C while a greeting is exported: the program stops with status 130 and leaves nothing, no
# half-made video beside the asked name and no greeting disk in the temporary folder. The run is
# held by strace at a chosen write, which delivers the signal there.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" "$work/tmp"

fail() {
  echo "FAIL: $*"
  exit 1
}

command -v strace >/dev/null || {
  echo "SKIP: strace is not installed"
  exit 77
}

# SIGINT comes as the video's third piece is written, well into the encoding. A background job
# starts with SIGINT ignored, which the program keeps: the run gets the usual handling back.
status=0
TMPDIR="$work/tmp" env --default-signal=INT strace -f -o /dev/null -e trace=write \
  -e inject=write:signal=INT:when=3 "$program" --export "$work/out/greeting.mp4" --name anna \
  --age 7 2>"$work/log" || status=$?

[ "$status" -eq 130 ] || fail "status $status, not 130: $(cat "$work/log")"
grep -q "was not written" "$work/log" || fail "no word of the stop: $(cat "$work/log")"
[ -z "$(ls -A "$work/out")" ] || fail "left beside the asked name: $(ls -A "$work/out")"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the temporary folder: $(ls -A "$work/tmp")"
echo "Ctrl+C during an export leaves nothing behind"
