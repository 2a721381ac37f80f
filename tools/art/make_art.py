#!/usr/bin/python3
"""Draws the twelve picture sheets' art and writes it to assets/JB01 ... assets/JB12 as indexed
PNG files with a manifest each. The same program always writes the same files.

    tools/art/make_art.py                 write the art sources into assets/
    tools/art/make_art.py --assets DIR    write them into DIR instead
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folders clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sheets import baker, candles, menu, scene2, scene3, small, title, village  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def all_sheets():
    return [
        title.title_sheet(),
        menu.menu_sheet(),
        village.village_sheet(),
        village.towing_sheet(),
        scene2.background_sheet(),
        scene2.actors_sheet(),
        scene3.background_sheet(),
        scene3.actors_sheet(),
        baker.bakery_sheet(),
        baker.cake_sheet(),
        candles.candles_sheet(),
        small.small_pictures_sheet(),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", default=os.path.join(REPO, "assets"),
                        help="folder that receives JB01 ... JB12 (default: the repository's)")
    args = parser.parse_args()

    sheets = all_sheets()
    for sheet in sheets:
        decoded, packed = sheet.check()
        sheet.write(os.path.join(args.assets, sheet.name))
        print(f"{sheet.name}: {len(sheet.images):2d} images, {decoded:5d} bytes decoded, "
              f"{packed:5d} bytes packed")


if __name__ == "__main__":
    main()
