#!/usr/bin/env bash
# Fails when the program's own code (everything outside the machine) reaches past the machine:
# SDL, the wall clock, C random numbers or C file calls.
set -u
src=$1
dirs=()
for d in core pictures video pacing show ui print diskmaker; do
  [ -d "$src/$d" ] && dirs+=("$src/$d")
done
pattern='#include[[:space:]]*[<"]SDL|\bSDL_|[^_[:alnum:]:.>](time|rand|srand|fopen|clock|system)[[:space:]]*\(|std::(rand|time|chrono|fopen|random_device)\b|#include[[:space:]]*<(ctime|chrono|random|cstdio|fstream)>'
if hits=$(grep -R -n -E "$pattern" "${dirs[@]}" --include='*.cpp' --include='*.h'); then
  echo "Program code must reach the computer only through the machine:"
  echo "$hits"
  exit 1
fi
echo "program code uses only the machine"
