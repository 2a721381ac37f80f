#!/usr/bin/env bash
# A printer folder that really fills up: a small memory file system, mounted in a mount namespace
# of the test's own. A printout that does not fit leaves no file of it, not even an empty one or a
# broken picture, and the terminal says so with the reason; the menu comes back and the program
# ends normally. A printout that fits is kept whole.
# shellcheck source=disk_session.bash
source "$(dirname "$0")/disk_session.bash"
require_private_mounts

# A quarter page, printed, and after the error screen the same again; then the end key.
printout='key Enter Enter
type 2
type 121
type HAPPY
key Enter
type BIRTHDAY
key Enter Enter Enter Enter
wait 10s
'
printf '%s%s%s' "$printout" "$printout" 'type E
' >"$work/keys"

run_printouts() {
  "$program" --host headless --mute --keys "$work/keys" --drive-a "$work/A" --printer "folder:$1"
}

# The reference: both printouts kept in an ordinary folder.
run_printouts "$work/reference" >"$work/reference.log" 2>&1 ||
  fail "the reference run ended with status $?: $(cat "$work/reference.log")"
reference=(PRINT001.PDF PRINT001.PNG PRINT001.PRN)
page=$(getconf PAGESIZE)
set_pages=0
for name in "${reference[@]}"; do
  [ -f "$work/reference/$name" ] || fail "the reference run kept no $name"
  set_pages=$((set_pages + ($(stat -c %s "$work/reference/$name") + page - 1) / page))
done

# Runs both printouts onto a memory file system of $2 pages; $3 printouts fit.
print_onto() {
  local case=$1 pages=$2 fitting=$3 status=0
  mkdir -p "$work/$case/folder" "$work/$case/kept"
  FOLDER="$work/$case/folder" KEPT="$work/$case/kept" KEYS="$work/keys" A="$work/A" \
    PROGRAM="$program" SIZE=$((pages * page)) unshare -m bash -c 'set -e
    mount -t tmpfs -o "size=$SIZE" tmpfs "$FOLDER"
    set +e
    "$PROGRAM" --host headless --mute --keys "$KEYS" --drive-a "$A" --printer "folder:$FOLDER"
    status=$?
    cp -a "$FOLDER"/. "$KEPT"/
    exit $status' >"$work/$case/log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$case: the program ended with status $status: $(cat "$work/$case/log")"

  local found expected=""
  found=$(find "$work/$case/kept" -mindepth 1 -printf '%f\n' | sort)
  if [ "$fitting" -ge 1 ]; then
    expected=$(printf '%s\n' "${reference[@]}")
    for name in "${reference[@]}"; do
      # The document's metadata holds the time it was made.
      cmp -s <(grep -av CreationDate "$work/reference/$name") \
        <(grep -av CreationDate "$work/$case/kept/$name") || fail "$case: $name is not whole"
    done
  fi
  [ "$found" = "$expected" ] || fail "$case: the folder holds: ${found//$'\n'/ }"
  local not_kept
  not_kept=$(grep -c "^jubilora: the printout could not be kept in $work/$case/folder: cannot write PRINT00[12]\.\(PDF\|PNG\|PRN\): No space left on device$" "$work/$case/log" || true)
  [ "$not_kept" -eq $((2 - fitting)) ] || fail "$case: the terminal said: $(cat "$work/$case/log")"
}

print_onto one_page 1 0
print_onto half $((set_pages / 2)) 0
print_onto all_but_a_page $((set_pages - 1)) 0
print_onto one_and_a_half $((set_pages + set_pages / 2)) 1

echo "a full printer folder keeps no broken printout and says why"
