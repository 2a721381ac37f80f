#!/usr/bin/env bash
# The whole program on an emulated phone, served: see phone_page.mjs. The headless host runs the
# same keys for the pictures, the printout and the greeting disk the page is held to, plays the
# greeting disk for the picture the greeting link must show, and --export greeting.html writes
# the page the send panel must save.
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

# The details typed (an accented letter among them), the menu, a quarter-page card and a
# greeting disk on drive B, as the page gets them: taps of keys and typed text.
cat >"$work/script" <<KEYS
type Zoë
key Enter
type 7
key Enter
wait 2000ms
screenshot $work/moment-0.png
type 2
wait 1000ms
screenshot $work/moment-1.png
type 1
type 2
type 1
type happy
key Enter
type birthday
key Enter
key Enter
key Enter
key Enter
type 3
type y
type b
key Enter
type E
KEYS
"$program" --host headless --mute --keys "$work/script" --drive-b "$work/B" \
  --printer "folder:$work/printouts" >"$work/native.log"

# The greeting the link plays: the disk just made, at the banner with the name.
printf 'wait 32s\nscreenshot %s\n' "$work/link-0.png" >"$work/link-script"
"$program" --host headless --mute --drive-a "$work/B" --keys "$work/link-script" \
  >>"$work/native.log"
for png in "$work"/moment-*.png "$work/link-0.png"; do convert "$png" "rgb:${png%.png}.rgb"; done

"$program" --export "$work/greeting.html" --name ZOE --age 7

node "$here/phone_page.mjs" "$web/site" "$work" "${JUBILORA_PHONE_SHOTS:-}"
