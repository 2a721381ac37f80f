#!/usr/bin/env bash
# A real browser plays exported greetings: Chromium, headless, with a page holding a video
# element, plays the .webm and the .mp4 of a greeting disk to their ends, reports their duration
# and shows at a moment mid-way the scene the headless host's screenshot shows at that moment.
# Arguments: the program and the build folder.
set -euo pipefail

program=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
fps=15
measurement=7 # seconds the speed measurement takes on the virtual clock, left out of a video
other=20      # a moment of another scene, seconds into the video
moment=58     # the moment compared, seconds into the video

source "$here/requirements.bash"
require_browser

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/A"
for file in "$build"/disk/*; do
  [ "$(basename "$file")" = JB12.HSL ] || cp "$file" "$work/A/"
done
printf '"ANNA","7"\r\n\x1a' >"$work/A/NAME.DAT"

# The headless host's screenshots at the two moments, and the sound, whose length is the
# greeting's virtual length.
cat >"$work/keys" <<KEYS
wait $((measurement + other))s
screenshot $work/other.png
wait $((moment - other))s
screenshot $work/moment.png
KEYS
"$program" --host headless --drive-a "$work/A" --keys "$work/keys" --wav "$work/greeting.wav"
wav_bytes=$(stat -c %s "$work/greeting.wav")
length=$(awk -v b="$wav_bytes" -v m="$measurement" 'BEGIN { printf "%.4f", (b - 44) / 2 / 48000 - m }')

for kind in webm mp4; do
  "$program" --export "$work/greeting.$kind" --drive-a "$work/A" --fps $fps --export-size 640x480
done

status=0
node "$here/play_exports.mjs" "$work" "$length" $fps $moment greeting.webm greeting.mp4 || status=$?
# What the pages showed stays in the build folder for a look.
mkdir -p "$build/browser-shots"
cp "$work"/greeting.*.png "$build/browser-shots/" 2>/dev/null || true
exit $status
