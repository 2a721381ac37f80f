#!/usr/bin/env bash
# The manual page names every option the program's --help lists, and no option the program no
# longer has. Arguments: the program and the manual page's source.
set -euo pipefail
program=$1
manual=$2

help_options=$("$program" --help | grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u)
# The page writes each hyphen of an option as \- .
manual_options=$(grep -oE -- '\\-\\-[a-z](\\-|[a-z])*[a-z]' "$manual" | sed 's/\\-/-/g' | sort -u)

status=0
missing=$(comm -23 <(echo "$help_options") <(echo "$manual_options"))
if [ -n "$missing" ]; then
  echo "options of --help missing from the manual page: ${missing//$'\n'/ }"
  status=1
fi
unknown=$(comm -13 <(echo "$help_options") <(echo "$manual_options"))
if [ -n "$unknown" ]; then
  echo "options in the manual page that --help does not list: ${unknown//$'\n'/ }"
  status=1
fi
# Each option of --help has its entry in the page under the same word for its value: the name
# and value stand in the first columns of --help's line.
while read -r option value; do
  escaped=${option//-/\\-}
  if [ -n "$value" ]; then
    entry=".BI $escaped \" $value\""
    grep -qxF -e "$entry" "$manual" && continue
  else
    # A flag's entry may name its short form beside it.
    entry=".B $escaped"
    if grep -qxF -e "$entry" "$manual" || grep -qF -e ".BR $escaped \", \"" "$manual"; then
      continue
    fi
  fi
  echo "the manual page has no entry '$entry' for $option${value:+ $value} of --help"
  status=1
done < <("$program" --help | grep -E '^  --' | cut -c1-24)
exit "$status"
