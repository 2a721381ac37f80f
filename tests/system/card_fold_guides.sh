#!/usr/bin/env bash
# A quarter-page card printed into the folder, for each printer family, its PDF read back as a
# reader shows it: one dashed line across and one down the page, each lying between the picture
# and the lines of text, and no part of a guide near anything printed.
set -euo pipefail
program=$1
command -v pdftoppm >/dev/null || {
  echo "SKIP: no pdftoppm (poppler-utils; scripts/install-deps installs it)"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

for family in 1 2; do
  cat >"$work/keys$family" <<EOF
type ANN
key Enter
type 7
key Enter
key 2
type $family
type 2
type 1
type HAPPY
key Enter
type BIRTHDAY
key Enter
type ANN
key Enter
key Enter
key Enter
wait 2s
key E
EOF
  HOME=$work "$program" --host headless --mute --keys "$work/keys$family" \
    --printer "folder:$work/family$family" >"$work/log" 2>&1 || fail "the run failed: $(cat "$work/log")"
  pdftoppm -r 216 -gray "$work/family$family/PRINT001.PDF" "$work/page$family"
  /usr/bin/python3 - "$work/page$family-1.pgm" <<'EOF' || fail "family $family: the guides are wrong"
import sys
from PIL import Image

page = Image.open(sys.argv[1]).convert("L")
width, height = page.size
pixels = page.tobytes()
def at(x, y):
    return pixels[y * width + x]
def guide(v):
    return 160 <= v <= 192

# A guide line is a row or column that is mostly guide grey.
rows = [y for y in range(height) if sum(guide(v) for v in pixels[y * width:(y + 1) * width]) > width // 3]
columns = [x for x in range(width) if sum(guide(at(x, y)) for y in range(height)) > height // 3]
for name, lines in (("across", rows), ("down", columns)):
    if not lines or lines[-1] - lines[0] > 3:
        sys.exit(f"no single dashed line {name} the page: {lines[:10]}")
y_fold, x_fold = rows[0], columns[0]

# The picture and the text lie in opposite quarters: ink on both sides of each fold.
ink = [(x, y) for y in range(height) for x in range(width) if at(x, y) < 128]
if not ink:
    sys.exit("nothing printed")
for name, side in (("across", lambda p: p[1] < y_fold), ("down", lambda p: p[0] < x_fold)):
    before = sum(1 for p in ink if side(p))
    if before == 0 or before == len(ink):
        sys.exit(f"the fold {name} the page does not lie between the picture and the text")

# No guide pixel on the lines comes near ink.
near = 8
for x, y in ink:
    for line_y in rows:
        if abs(y - line_y) <= near and any(guide(at(gx, line_y)) for gx in range(max(0, x - near), min(width, x + near + 1))):
            sys.exit(f"a guide across the page runs near ink at {x},{y}")
    for line_x in columns:
        if abs(x - line_x) <= near and any(guide(at(line_x, gy)) for gy in range(max(0, y - near), min(height, y + near + 1))):
            sys.exit(f"a guide down the page runs near ink at {x},{y}")
EOF
done
echo "a card's PDF shows its two folds between the picture and the text, clear of the print"
