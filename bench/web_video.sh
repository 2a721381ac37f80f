#!/usr/bin/env bash
# "Save as video" in the whole program, served to the system's Chromium: how many times faster
# than the greeting plays the page makes its video (target: 10 times), and the peak memory of the
# page's renderer while it does (see web_video.mjs).
#   bench/web_video.sh [WEB_BUILD] [WIDTH] [FRAMES_PER_SECOND]   (defaults: build-web, 1280, 30)
set -euo pipefail
web=$(realpath "${1:-build-web}")
here=$(cd "$(dirname "$0")" && pwd)

[ -f "$web/site/greeting-film.wasm" ] || { echo "no $web/site/greeting-film.wasm: run scripts/web" >&2; exit 1; }
node "$here/web_video.mjs" "$web/site" "${2:-1280}" "${3:-30}"
