#!/usr/bin/env bash
# Being told to stop (SIGINT, SIGTERM, SIGHUP) ends the program at its next wait through its
# normal end: a line on standard error, the status 128 + the signal's number, and the sound and
# the last picture written whole. A copy stopped part way over an old greeting disk leaves no
# diskette that plays a greeting. Each run is held at a known point, a screenshot of its key
# script, by a debugger, which sends the signal there and lets the program go on.
set -euo pipefail
program=$1
build=$2

work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/log" ] && sed 's/^/  program: /' "$work/log"
  exit 1
}

mkdir "$work/A" "$work/old"
cp "$build/disk"/* "$work/A/"
# An old greeting disk: the show's sheets and the details of another recipient.
cp "$work/A"/* "$work/old/"
rm "$work/old/JB12.HSL"
printf '"BOB","9"\r\n\x1a' >"$work/old/NAME.DAT"
# The key script's line that holds the program.
hold=$'screenshot '"$work/hold.png"$'\n'

# Runs the program with the key script $2 and further arguments, held at the key script's
# screenshot; sends it signal $1 there, lets it go on and sets $status.
stopped_run() {
  local signal=$1
  printf '%s' "$2" >"$work/keys"
  shift 2
  # A signal ignored when the program starts stays ignored: the run gets the usual handling.
  env --default-signal=INT,TERM,HUP gdb -q -batch -nx \
    -ex 'set breakpoint pending on' -ex 'break jubilora::HeadlessHost::Screenshot' -ex run \
    -ex delete -ex "signal SIG$signal" \
    --args "$program" --host headless --mute --keys "$work/keys" "$@" >"$work/log" 2>&1 || true
  grep -q '^Breakpoint 1, ' "$work/log" || fail "SIG$signal: the program never reached its hold"
  # The debugger tells the program's status in octal; a status of 0 is told as "exited normally".
  local told
  told=$(sed -n 's/^\[Inferior 1 (process [0-9]*) exited with code \([0-7]*\)\]$/\1/p' "$work/log")
  status=$((8#${told:-0}))
}

expect_stopped_by() {
  [ "$status" -eq $((128 + $(kill -l "$1"))) ] || fail "SIG$1: the program ended with status $status"
  grep -qx "jubilora: ended by SIG$1" "$work/log" || fail "SIG$1: no line on standard error"
}

# Mid-show, twenty seconds into a greeting disk's show.
for signal in INT TERM HUP; do
  rm -f "$work/sound.wav" "$work/last.png"
  stopped_run "$signal" $'wait 20s\n'"$hold" --drive-a "$work/old" \
    --wav "$work/sound.wav" --screenshot "$work/last.png"
  expect_stopped_by "$signal"
  [ -s "$work/last.png" ] || fail "SIG$signal: no last picture"
  # The sound so far, with a header that tells its true length.
  size=$(stat -c %s "$work/sound.wav")
  data=$(od -An -tu4 -j40 -N4 "$work/sound.wav" | tr -d ' ')
  [ $((size - 44)) -eq "$data" ] || fail "SIG$signal: the WAV header tells $data bytes of $size"
  seconds=$((data / 96000))
  [ "$seconds" -ge 20 ] && [ "$seconds" -lt 60 ] || fail "SIG$signal: $seconds s of sound"
done

# Mid-copy: one drive, the old greeting disk as the destination, stopped at the prompt for the
# program disk after five files have been copied.
keys=$'type ANN\nkey Enter\ntype 7\nkey Enter\nkey 3\ntype y\ntype a\n'
for _ in $(seq 9); do keys+=$'swap A\nkey Enter\n'; done
keys+=$hold
stopped_run TERM "$keys" --drive-a "$work/A" --drive-a "$work/old"
expect_stopped_by TERM
[ "$(od -An -tx1 "$work/old/NAME.DAT" | tr -d ' ')" = 1a ] ||
  fail "the old NAME.DAT still holds details: $(cat -v "$work/old/NAME.DAT")"

# The stopped diskette plays no greeting: the program starts in full mode and asks for the
# details, which the empty key script does not give.
: >"$work/keys"
status=0
"$program" --host headless --mute --keys "$work/keys" --drive-a "$work/old" >"$work/log" 2>&1 ||
  status=$?
[ "$status" -eq 3 ] || fail "the stopped diskette ended with status $status, not asking for details"

echo "stop signals end the program at its next wait; a stopped copy plays no greeting"
