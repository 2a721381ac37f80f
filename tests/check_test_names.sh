#!/usr/bin/env bash
# Every test's name can be typed to ctest -R and kept by --rerun-failed: letters, digits and
# _ . / - only, and a table's case named by its own name rather than its number. Argument: the
# build folder.
set -euo pipefail
names=$(ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || {
  echo "ctest lists no tests in $1"
  exit 1
}
unreadable=$(grep -E '[^A-Za-z0-9_./-]|/[0-9]+$' <<<"$names" || true)
if [ -n "$unreadable" ]; then
  echo "tests whose names are not their own:"
  echo "$unreadable"
  exit 1
fi
