#!/usr/bin/env bash
# The renderer's share of a core while the show plays on a phone-sized screen: the whole program's
# site playing a greeting from its link, and GREETING.HTM, against a <video> element playing the
# exported MP4 of the same greeting, one after the other in one browser (target: the site and the
# page below the video).
#   bench/web_show_cost.sh [WEB_BUILD] [PROGRAM]   (defaults: build-web, build-ci/jubilora)
set -euo pipefail
web=$(realpath "${1:-build-web}")
program=$(realpath "${2:-build-ci/jubilora}")
here=$(cd "$(dirname "$0")" && pwd)

[ -f "$web/site/index.html" ] || { echo "no $web/site: run scripts/web" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/{{JUBILORA RECIPIENT: NAME,AGE}}/ANNA,7/' "$web/GREETING.HTM" >"$work/GREETING.HTM"
"$program" --export "$work/greeting.mp4" --name ANNA --age 7 2>/dev/null
node "$here/web_show_cost.mjs" "$web/site" "$work"
