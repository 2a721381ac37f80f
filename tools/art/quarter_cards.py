#!/usr/bin/python3
"""Prints each of the five quarter-page pictures with the built program, in both printer
families, and writes a contact sheet for review: the pictures as the picture menu shows them
(scaled to the monitor's 4:3 shape), and under them each printed page, turned upright as a PDF
viewer shows it, first family above, "Other" family below.

    tools/art/quarter_cards.py OUT_DIR [BUILD_DIR]     (BUILD_DIR defaults to build)
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folders clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageOps  # noqa: E402

from artlib import preview  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PICTURES = 5
# Each family turns the page its own way: the screen's top lies at the left of the paper for
# the first family and at its right for the other.
UPRIGHT = {1: Image.Transpose.ROTATE_270, 2: Image.Transpose.ROTATE_90}
PAGE_WIDTH = 300
GAP = 12


def print_card(build, family, picture, folder):
    """The printed page of one card: an empty name and age, the print menu's quarter page."""
    keys = os.path.join(folder, "keys.txt")
    with open(keys, "w", encoding="ascii") as script:
        script.write(f"key Enter Enter\ntype 2\ntype {family}2{picture}\n"
                     "type HAPPY\nkey Enter\ntype BIRTHDAY\nkey Enter Enter Enter Enter\ntype E\n")
    printouts = os.path.join(folder, "printouts")
    subprocess.run([os.path.join(build, "jubilora"), "--host", "headless", "--mute",
                    "--drive-a", os.path.join(build, "disk"), "--keys", keys,
                    "--printer", "folder:" + printouts], check=True)
    page = Image.open(os.path.join(printouts, "PRINT001.PNG")).transpose(UPRIGHT[family])
    return ImageOps.expand(page.convert("RGB"), border=2, fill=(0, 0, 0))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", help="folder that receives quarter-page-cards.png")
    parser.add_argument("build", nargs="?", default=os.path.join(REPO, "build"),
                        help="build folder with the program and its disk (default: build)")
    args = parser.parse_args()

    pictures = preview.read_sheet(os.path.join(REPO, "assets", "JB12"))[1:]
    rows = [[preview.scaled(p, 2, 2.4) for p in pictures]]
    for family in (1, 2):
        row = []
        for n in range(1, PICTURES + 1):
            with tempfile.TemporaryDirectory() as folder:
                page = print_card(args.build, family, n, folder)
            row.append(page.resize((PAGE_WIDTH, round(page.height * PAGE_WIDTH / page.width)),
                                   Image.Resampling.LANCZOS))
        rows.append(row)
    column_width = max(image.width for row in rows for image in row)
    heights = [max(image.height for image in row) for row in rows]
    size = (GAP + PICTURES * (column_width + GAP), GAP + sum(h + GAP for h in heights))
    sheet = Image.new("RGB", size, (96, 96, 96))
    y = GAP
    for row, height in zip(rows, heights):
        for i, image in enumerate(row):
            sheet.paste(image, (GAP + i * (column_width + GAP), y))
        y += height + GAP
    print(preview.save(sheet, args.out, "quarter-page-cards.png"))


if __name__ == "__main__":
    main()
