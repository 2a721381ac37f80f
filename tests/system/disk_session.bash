# Sourced by the disk tests that need a real file system under drive B: a mount namespace of the
# test's own, a dual-drive copy run in it, and checks of what the copy left on the diskette.
# The test script's arguments are the program and the build folder.
set -euo pipefail

program=$1
build=$2
program_disk=$build/disk
# What a greeting disk gets, in the order the copy goes.
copy_list=(JUBILORA.EXE JB01.HSL JB02.HSL JB03.HSL JB04.HSL JB05.HSL JB06.HSL JB07.HSL JB08.HSL
  JB09.HSL JB10.HSL JB11.HSL)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/A"
cp "$program_disk"/* "$work/A/"

fail() {
  echo "FAIL: $*"
  exit 1
}

# Skips the test unless mounts can be made in a private mount namespace here.
require_private_mounts() {
  mkdir -p "$work/probe"
  if ! unshare -m sh -c "mount -t tmpfs -o size=4096 tmpfs '$work/probe'" 2>/dev/null; then
    echo "SKIP: no private mount namespace with mounts of its own here (it needs root)"
    exit 77
  fi
}

# The details typed, a dual-drive copy, a screenshot of its end, a key, a screenshot of the menu
# that comes back, and the end key. Screenshots go to $1-error.png and $1-back.png.
copy_script() {
  cat <<EOF
type ANN
key Enter
type 7
key Enter
key 3
type y
type b
key Enter
screenshot $1-error.png
key Enter
wait 1s
screenshot $1-back.png
key E
EOF
}

# The screens of a copy that fails on a write-protected diskette, to compare the others with.
make_reference() {
  mkdir "$work/reference"
  copy_script "$work/reference" >"$work/reference.keys"
  "$program" --host headless --mute --keys "$work/reference.keys" --drive-a "$work/A" \
    --drive-b "$work/reference" --write-protect B >"$work/reference.log" 2>&1 ||
    fail "the write-protected reference run ended with status $?"
}

# Runs the copy in a mount namespace of its own: $2 is the shell command that mounts something on
# drive B's folder "$work/$1/B"; what the copy leaves there is kept in "$work/$1/kept".
run_copy_in_namespace() {
  local case=$1 mount_command=$2
  mkdir -p "$work/$case/B" "$work/$case/kept"
  copy_script "$work/$case/shot" >"$work/$case/keys"
  local status=0
  B="$work/$case/B" KEPT="$work/$case/kept" KEYS="$work/$case/keys" A="$work/A" \
    PROGRAM="$program" unshare -m bash -c "set -e; $mount_command
    set +e
    \"\$PROGRAM\" --host headless --mute --keys \"\$KEYS\" --drive-a \"\$A\" --drive-b \"\$B\"
    status=\$?
    cp -a \"\$B\"/. \"\$KEPT\"/
    exit \$status" >"$work/$case/log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$case: the program ended with status $status: $(cat "$work/$case/log")"
}

# The copy stopped with the error lines and the menu came back, as on a write-protected diskette.
expect_error_screens() {
  local case=$1
  cmp -s "$work/$case/shot-error.png" "$work/reference-error.png" ||
    fail "$case: the copy did not stop with the error lines"
  cmp -s "$work/$case/shot-back.png" "$work/reference-back.png" ||
    fail "$case: the main menu did not come back"
}

# The kept diskette holds exactly entries 1 to $2 of the copy list as whole copies (the source,
# padded to whole 512-byte blocks), $3 (or nothing for "-") cut short of its full length, and no
# NAME.DAT that holds the details.
expect_kept() {
  local case=$1 whole=$2 short=$3 kept=$work/$1/kept
  local expected=() i
  for ((i = 0; i < whole; i++)); do
    local name=${copy_list[$i]} size blocks
    size=$(stat -c %s "$program_disk/$name")
    blocks=$(((size + 511) / 512))
    [ -f "$kept/$name" ] || fail "$case: $name is missing"
    [ "$(stat -c %s "$kept/$name")" -eq $((blocks * 512)) ] || fail "$case: $name is not whole"
    cmp -s -n "$size" "$program_disk/$name" "$kept/$name" || fail "$case: $name differs"
    expected+=("$name")
  done
  if [ "$short" != - ]; then
    local full
    full=$((($(stat -c %s "$program_disk/$short") + 511) / 512 * 512))
    if [ ! -f "$kept/$short" ] || [ "$(stat -c %s "$kept/$short")" -ge "$full" ]; then
      fail "$case: $short is left looking like a whole copy"
    fi
    expected+=("$short")
  fi
  if [ -e "$kept/NAME.DAT" ]; then
    [ ! -s "$kept/NAME.DAT" ] || fail "$case: NAME.DAT was written"
    expected+=(NAME.DAT)
  fi
  local found
  found=$(find "$kept" -mindepth 1 -printf '%f\n' | sort)
  [ "$found" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
    fail "$case: the diskette holds: ${found//$'\n'/ }"
}
