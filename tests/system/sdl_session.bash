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
window_manager_pid=
program_pid=
cleanup() {
  # Whatever has ended already, the rest is still cleared away.
  set +e
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$window_manager_pid" ] && kill "$window_manager_pid" 2>/dev/null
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

# A window manager on the X server, for what only a window manager does (fullscreen); waits
# until it manages the screen.
start_window_manager() {
  command -v openbox >/dev/null || fail "no openbox: install it with scripts/install-deps"
  openbox --sm-disable >"$work/window-manager.log" 2>&1 &
  window_manager_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
    sleep 0.05
  done
  cat "$work/window-manager.log"
  fail "the window manager did not start"
}

# Starts the program with the given options, its output in $work/program.log. The time limit
# passes a signal on to the program once: without --foreground it would send it to its whole
# process group as well, and a second stop signal ends the program at once.
start_program() {
  MESA_SHADER_CACHE_DISABLE=true timeout --foreground 60 "$program" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# Sets $window to the program's window once it is shown. A loaded machine or a build with the
# sanitizers can take long to open it: this looks again and again for as long as the program's
# own time limit, and stops as soon as the program has ended instead.
wait_for_window() {
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    window=$(xdotool search --onlyvisible --name '^Jubilora' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && return
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
  done
  fail "no window appeared in 60 s"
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

# Runs the program headless on the diskette folder $1 with the key script $2; a script that ends
# with the program waiting for a key ends the run.
run_headless() {
  echo "$2" >"$work/keys.txt"
  "$program" --host headless --mute --drive-a "$1" --keys "$work/keys.txt" >/dev/null 2>&1 || true
}

# Below the details form's name row: the frame and the form, without the blinking cursor.
form_area=320x136+0+64

# Waits up to $2 seconds for the window's picture to match $1 in the area $3.
wait_for_picture() {
  local differing= deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    capture_window "$work/window.png" "$work/seen.png"
    differing=$(pixels_differing "$work/seen.png" "$1" "$3")
    [ "$differing" = 0 ] && return
    sleep 0.25
  done
  fail "after $2 s, $differing pixels of $3 still differ from $(basename "$1")"
}

# How many pixels of the rectangle GEOMETRY (WxH+X+Y) differ between two pictures.
pixels_differing() {
  convert "$1" -crop "$3" +repage "$work/area1.png"
  convert "$2" -crop "$3" +repage "$work/area2.png"
  compare -metric AE -fuzz 2% "$work/area1.png" "$work/area2.png" null: 2>&1 || true
}
