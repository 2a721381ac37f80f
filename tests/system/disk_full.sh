#!/usr/bin/env bash
# A diskette that really fills up: drive B is a small memory file system, mounted in a mount
# namespace of the test's own. Wherever the copy runs out of room, it stops with the error lines,
# the menu comes back and the program ends normally; no file is left at its full length unless
# it is a whole copy, and NAME.DAT never holds the details of a disk whose copy failed.
# shellcheck source=disk_session.bash
source "$(dirname "$0")/disk_session.bash"
require_private_mounts
make_reference

page=$(getconf PAGESIZE)
# Memory pages entry $1 of the copy list takes once copied.
pages_of() {
  local size
  size=$(stat -c %s "$program_disk/${copy_list[$1]}")
  echo $((((size + 511) / 512 * 512 + page - 1) / page))
}
# Pages of the first $1 entries.
pages_before() {
  local i total=0
  for ((i = 0; i < $1; i++)); do total=$((total + $(pages_of "$i"))); done
  echo "$total"
}
# Runs the copy onto a memory file system of $2 pages.
copy_onto() {
  run_copy_in_namespace "$1" "mount -t tmpfs -o size=$(($2 * page)) tmpfs \"\$B\""
}

# Room for three files: the fourth cannot even be made at its full length.
copy_onto record_write "$(pages_before 3)"
expect_error_screens record_write
expect_kept record_write 3 "${copy_list[3]}"

# Room for the first file and one page more: the next file of two pages or more is made at its
# full length (only its last page is taken), and then its first blocks find no room.
for ((split = 1; split < ${#copy_list[@]}; split++)); do
  [ "$(pages_of "$split")" -ge 2 ] && break
done
[ "$split" -lt ${#copy_list[@]} ] || fail "no file of the copy list spans two pages"
copy_onto block_write $(($(pages_before "$split") + 1))
expect_error_screens block_write
expect_kept block_write "$split" "${copy_list[$split]}"

# Room for every file but not for the details: NAME.DAT is made, and its line finds no room when
# the file is closed.
copy_onto name_file "$(pages_before ${#copy_list[@]})"
expect_error_screens name_file
expect_kept name_file ${#copy_list[@]} -

echo "a full diskette stops the copy with the error lines and leaves no copy passing for whole"
