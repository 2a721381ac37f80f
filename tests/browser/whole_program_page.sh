#!/usr/bin/env bash
# The whole program in a real browser, served: see whole_program_page.mjs. The headless host runs
# the same keys for the screenshots, the printout and the greeting disk the page is held to.
# Arguments: the program, its build folder, the browser build folder (and the tone lister, which
# this test does not need).
set -euo pipefail

program=$1
build=$2
web=$3
here=$(cd "$(dirname "$0")" && pwd)

source "$here/requirements.bash"
require_browser
require_web_build "$web/site/index.html"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/B" "$work/printouts"

# The details, the menu, the show for a while, a quarter-page card, a greeting disk on drive B
# and the end; one key a line, and the moments: keys before it, milliseconds after the last.
printf '%s\n' a n n a Enter 7 Enter 1 2 1 2 1 H A P P Y Enter B I R T H D A Y Enter Enter Enter \
  Enter 3 y b Enter E >"$work/keys"
printf '7 2000\n8 30000\n' >"$work/moments"

# The same as a key script for the headless host.
m=0
: >"$work/script"
n=0
while read -r key; do
  if [ ${#key} -eq 1 ]; then echo "type $key"; else echo "key $key"; fi >>"$work/script"
  n=$((n + 1))
  while read -r after ms; do
    if [ "$after" -eq "$n" ]; then
      printf 'wait %sms\nscreenshot %s\n' "$ms" "$work/moment-$m.png" >>"$work/script"
      m=$((m + 1))
    fi
  done <"$work/moments"
done <"$work/keys"
"$program" --host headless --mute --keys "$work/script" --drive-b "$work/B" \
  --printer "folder:$work/printouts" >"$work/native.log"
for png in "$work"/moment-*.png; do convert "$png" "rgb:${png%.png}.rgb"; done

status=0
node "$here/whole_program_page.mjs" "$web/site" "$work" "$work/keys" "$work/moments" || status=$?
if [ -f "$work/downloads/PRINT001.PNG" ]; then
  # The page picture the page made is the native program's, pixel for pixel.
  convert "$work/downloads/PRINT001.PNG" "gray:$work/page.gray"
  convert "$work/printouts/PRINT001.PNG" "gray:$work/native.gray"
  if cmp -s "$work/page.gray" "$work/native.gray"; then
    echo "ok   the downloaded PRINT001.PNG shows the native program's page"
  else
    echo "FAIL the downloaded PRINT001.PNG differs from the native program's page"
    status=1
  fi
fi
exit $status
