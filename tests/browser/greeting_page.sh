#!/usr/bin/env bash
# The greeting page in a real browser, opened from a file: see greeting_page.mjs. The headless
# host plays the same greeting disk for the screenshots and the tones the page is held to.
# Arguments: the program, its build folder, the browser build folder and the tone lister.
set -euo pipefail

program=$1
build=$2
web=$3
tones=$4
here=$(cd "$(dirname "$0")" && pwd)
# Moments of the show, in seconds of virtual time from the start: the banner with the name, the
# candles with the name under them.
moments=(32 112)

source "$here/requirements.bash"
require_browser
require_web_build "$web/GREETING.HTM"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A greeting disk for a recipient, played by the headless host with screenshots at the moments.
greeting_disk() { # folder name age
  mkdir "$1"
  for file in "$build"/disk/*; do
    [ "$(basename "$file")" = JB12.HSL ] || cp "$file" "$1/"
  done
  printf '"%s","%s"\r\n\x1a' "$2" "$3" >"$1/NAME.DAT"
}
screenshots() { # disk prefix
  local keys=$work/$2.keys at=0 n=0
  : >"$keys"
  for moment in "${moments[@]}"; do
    echo "wait $((moment - at))s" >>"$keys"
    echo "screenshot $work/$2-$n.png" >>"$keys"
    at=$moment
    n=$((n + 1))
  done
  "$program" --host headless --drive-a "$1" --keys "$keys" --screenshot "$work/$2-final.png"
  for png in "$work/$2"-*.png; do convert "$png" "rgb:${png%.png}.rgb"; done
}
greeting_disk "$work/ANNA" ANNA 7
greeting_disk "$work/ZOE" ZOE 9
screenshots "$work/ANNA" moment
screenshots "$work/ZOE" other
mv "$work/moment-final.rgb" "$work/final.rgb"
"$tones" "$work/ANNA" >"$work/tones.txt"

"$program" --export "$work/GREETING.HTM" --name ANNA --age 7

status=0
node "$here/greeting_page.mjs" "$work" "${moments[@]}" || status=$?
mkdir -p "$build/browser-shots"
cp "$work"/*.png "$build/browser-shots/" 2>/dev/null || true
exit $status
