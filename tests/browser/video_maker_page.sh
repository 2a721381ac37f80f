#!/usr/bin/env bash
# "Save as video" in the whole program, served: see video_maker_page.mjs. The headless host plays
# the same greeting for the screenshots and the sound the video is held to; ffprobe and ffmpeg
# read the video back.
# Arguments: the program, its build folder, the browser build folder (and the tone lister, which
# this test does not need).
set -euo pipefail

program=$1
build=$2
web=$3
here=$(cd "$(dirname "$0")" && pwd)
fps=15
width=640
measurement=7 # seconds the speed measurement takes on the virtual clock, left out of a video
moments=(20 58 112) # seconds into the video: the banner, a scene mid-way, the candles

source "$here/requirements.bash"
require_browser
require_web_build "$web/site/index.html"
for tool in ffmpeg ffprobe; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/A" "$work/downloads"
for file in "$build"/disk/*; do
  [ "$(basename "$file")" = JB12.HSL ] || cp "$file" "$work/A/"
done
printf '"ZOE","7"\r\n\x1a' >"$work/A/NAME.DAT"

# The headless host's screenshots at the moments, and the sound.
at=-$measurement
: >"$work/keys"
for moment in "${moments[@]}"; do
  echo "wait $((moment - at))s" >>"$work/keys"
  echo "screenshot $work/native-$moment.png" >>"$work/keys"
  at=$moment
done
"$program" --host headless --drive-a "$work/A" --keys "$work/keys" --wav "$work/native.wav"
ffmpeg -v error -i "$work/native.wav" -f s16le -ac 1 -ar 48000 "$work/native.pcm"

status=0
node "$here/video_maker_page.mjs" "$web/site" "$work/downloads" $fps $width "$work/page.json" ||
  status=$?
[ -f "$work/page.json" ] || exit 1

fail() {
  echo "FAIL $*"
  status=1
}
ok() { echo "ok   $*"; }

file=$(find "$work/downloads" -name 'greeting-for-*' | head -1)
if [ "$(basename "$file")" != greeting-for-ZOE.mp4 ] && [ "$(basename "$file")" != greeting-for-ZOE.webm ]; then
  fail "the downloaded video is named after the recipient: '$(basename "$file")'"
  exit 1
fi
ok "downloaded $(basename "$file")"

# The codecs the page said are the file's.
said=$(node -e 'const p = JSON.parse(require("fs").readFileSync(process.argv[1])); console.log(
  `${p.codecs.video} ${p.codecs.sound} ${p.codecs.container}`)' "$work/page.json")
probed=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$file" | tr '\n' ' ')
case "$said" in
  "H.264 AAC mp4") expected="h264 aac " ;;
  "H.264 Opus mp4") expected="h264 opus " ;;
  "VP9 Opus webm") expected="vp9 opus " ;;
  *) expected="(no such pair: $said)" ;;
esac
[ "$probed" = "$expected" ] && ok "the file holds what the page said: $said" ||
  fail "the page said $said; the file holds $probed"

# The greeting's length (the WAV's, less the speed measurement) within one frame.
wav_bytes=$(stat -c %s "$work/native.pcm")
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file")
awk -v b="$wav_bytes" -v m=$measurement -v d="$duration" -v f=$fps 'BEGIN {
  l = b / 2 / 48000 - m; exit !((d - l) <= 1 / f && (l - d) <= 1 / f) }' &&
  ok "the video lasts $duration s, the greeting's length" ||
  fail "the video lasts $duration s; the greeting $(awk -v b="$wav_bytes" -v m=$measurement 'BEGIN { print b / 2 / 48000 - m }') s"

# The frame size, and an MP4's index before its pictures, so it plays while it downloads.
size=$(ffprobe -v error -select_streams v -show_entries stream=width,height -of csv=p=0 "$file")
[ "$size" = "$width,$((width * 3 / 4))" ] && ok "frames of $size" || fail "frames of $size"
if [[ $file == *.mp4 ]]; then
  node -e 'const b = require("fs").readFileSync(process.argv[1]);
    process.exit(b.indexOf("moov") < b.indexOf("mdat") ? 0 : 1)' "$file" &&
    ok "the index comes before the pictures" || fail "the index comes after the pictures"
fi

# Key frames at least every 10 s of video time, to the end.
ffprobe -v error -select_streams v -skip_frame nokey -show_entries frame=pts_time -of csv=p=0 \
  "$file" >"$work/keys.txt"
awk -v end="$duration" '{ if ($1 - last > 10.001) bad = 1; last = $1 }
  END { exit bad || end - last > 10.001 }' "$work/keys.txt" &&
  ok "a key frame at least every 10 s ($(wc -l <"$work/keys.txt") of them)" ||
  fail "key frames further apart than 10 s: $(tr '\n' ' ' <"$work/keys.txt")"

# The pictures at the moments: the headless host's screenshots within the codec's error (the
# bound the native videos are held to in play_exports.mjs), and far from another moment's.
distance() { # a.rgb b.rgb: mean difference of the colour values
  node -e 'const fs = require("fs"); const a = fs.readFileSync(process.argv[1]);
    const b = fs.readFileSync(process.argv[2]); let t = 0;
    for (let i = 0; i < a.length; i++) t += Math.abs(a[i] - b[i]);
    console.log((t / a.length).toFixed(2))' "$1" "$2"
}
for moment in "${moments[@]}"; do
  # A little past the frame's start, so the frame is certain.
  ffmpeg -v error -ss "$moment.02" -i "$file" -frames:v 1 -vf scale=320:200:flags=neighbor \
    -f rawvideo -pix_fmt rgb24 "$work/video-$moment.rgb"
  convert "$work/native-$moment.png" "rgb:$work/native-$moment.rgb"
done
for i in "${!moments[@]}"; do
  moment=${moments[$i]}
  other=${moments[$(((i + 1) % ${#moments[@]}))]}
  near=$(distance "$work/video-$moment.rgb" "$work/native-$moment.rgb")
  far=$(distance "$work/video-$moment.rgb" "$work/native-$other.rgb")
  awk -v n="$near" -v f="$far" 'BEGIN { exit !(n < 16 && f > 4 * n) }' &&
    ok "the frame at $moment s is the screenshot (off by $near; another moment's by $far)" ||
    fail "the frame at $moment s is off the screenshot by $near (another moment's by $far)"
done

# The notes begin where the native WAV's begin, within one frame.
ffmpeg -v error -i "$file" -vn -f s16le -ac 1 -ar 48000 "$work/video.pcm"
node "$here/note_onsets.mjs" "$work/native.pcm" "$work/video.pcm" $measurement $fps || status=1
exit $status
