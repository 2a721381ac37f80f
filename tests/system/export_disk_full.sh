#!/usr/bin/env bash
# A video export onto a disk that fills up: the folder is a small memory file system, mounted in
# a mount namespace of the test's own. The export stops with a clear message and status 1, and
# leaves nothing in the folder.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"

fail() {
  echo "FAIL: $*"
  exit 1
}

if ! unshare -m sh -c "mount -t tmpfs -o size=4096 tmpfs '$work/out'" 2>/dev/null; then
  echo "SKIP: no private mount namespace with mounts of its own here (it needs root)"
  exit 77
fi

status=0
OUT="$work/out" PROGRAM="$program" unshare -m bash -c '
  mount -t tmpfs -o size=256k tmpfs "$OUT"
  status=0
  "$PROGRAM" --export "$OUT/greeting.mp4" --name anna --age 7 --export-size 320x240 || status=$?
  ls -A "$OUT" >"$OUT.left"
  exit $status' >"$work/log" 2>&1 || status=$?

[ "$status" -eq 1 ] || fail "status $status, not 1: $(cat "$work/log")"
grep -q "No space left on device" "$work/log" || fail "no clear message: $(cat "$work/log")"
[ ! -s "$work/out.left" ] || fail "left on the full disk: $(cat "$work/out.left")"
echo "a full disk stops the export with a message and leaves nothing"
