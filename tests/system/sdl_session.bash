# Sourced by the window tests: an X server of their own, the program in it, and the tools to
# look at its window. The test script's arguments are the program and the build folder.
set -euo pipefail

program=$1
build=$2
if ! command -v Xvfb >/dev/null; then
  echo "no Xvfb: the window cannot be tested here"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  # Whatever has ended already, the rest is still cleared away.
  set +e
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log"
  exit 1
}

# An X server on a free display; -retro gives the root window a stipple, so that a window that
# was never drawn does not pass for a black picture.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -retro 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    if grep -q '^[0-9]*$' "$work/display" 2>/dev/null && [ -s "$work/display" ]; then
      export DISPLAY=:$(cat "$work/display")
      return
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  cat "$work/xvfb.log"
  fail "Xvfb did not start"
}

# Starts the program with the given options, its output in $work/program.log.
start_program() {
  MESA_SHADER_CACHE_DISABLE=true timeout 60 "$program" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# Sets $window to the program's window once it is there.
wait_for_window() {
  window=$(timeout 20 xdotool search --sync --name '^Jubilora' | head -n 1) ||
    fail "no window appeared"
}

# Waits for the program to end; sets $status.
wait_for_program() {
  status=0
  wait "$program_pid" || status=$?
  program_pid=
}

window_title() { xdotool getwindowname "$window"; }

# Grabs what the window shows now into the X window dump $1.
grab_window() { xwd -id "$window" -silent >"$1"; }

# Turns the window dump $1 into a PNG $2 of the window and the picture inside it, 320 x 200
# pixels each looked at in its middle where scaling cannot blur it, into $3. Sets $width,
# $height and the picture's area: $area_x, $area_y, $area_w, $area_h.
window_picture() {
  convert "xwd:$1" "$2"
  read -r width height < <(identify -format '%w %h\n' "$2")
  # The 4:3 area the picture fills, centred.
  if ((width * 3 > height * 4)); then
    area_w=$((height * 4 / 3)) area_h=$height
  else
    area_w=$width area_h=$((width * 3 / 4))
  fi
  area_x=$(((width - area_w) / 2)) area_y=$(((height - area_h) / 2))
  convert "$2" -crop "${area_w}x${area_h}+${area_x}+${area_y}" +repage \
    -define sample:offset=50 -sample '320x200!' "$3"
}

# Both at once.
capture_window() {
  grab_window "$work/window.xwd"
  window_picture "$work/window.xwd" "$1" "$2"
}

# How many pixels of the rectangle GEOMETRY (WxH+X+Y) differ between two pictures.
pixels_differing() {
  convert "$1" -crop "$3" +repage "$work/area1.png"
  convert "$2" -crop "$3" +repage "$work/area2.png"
  compare -metric AE -fuzz 2% "$work/area1.png" "$work/area2.png" null: 2>&1 || true
}
