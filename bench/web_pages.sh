#!/usr/bin/env bash
# The browser build's pages in the system's Chromium: the size of GREETING.HTM (target: under
# 1.5 MB), the time from loading the page to its first picture (median of RUNS loads), and the
# share of a core the page's renderer takes while the opening picture's pause runs and while the
# show plays (target: under 5 % during the show).
#   bench/web_pages.sh [WEB_BUILD] [RUNS]   (defaults: build-web, 5)
set -euo pipefail
web=$(realpath "${1:-build-web}")
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)

[ -f "$web/GREETING.HTM" ] || { echo "no $web/GREETING.HTM: run scripts/web" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/{{JUBILORA RECIPIENT: NAME,AGE}}/ANNA,7/' "$web/GREETING.HTM" >"$work/GREETING.HTM"
echo "GREETING.HTM: $(stat -c %s "$web/GREETING.HTM") bytes"
node "$here/web_pages.mjs" "$work/GREETING.HTM" "$runs"
