#!/usr/bin/python3
"""Plays the shipped picture sheets the way the scene scripts draw them and writes the show's
telling moments (title, menus, one or two per scene) as screens scaled to the monitor's 4:3
shape, for review.

    tools/art/show_moments.py OUT_DIR [--assets DIR]
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folders clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import preview  # noqa: E402
from sheets import moments  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", help="folder that receives moment-*.png")
    parser.add_argument("--assets", default=os.path.join(REPO, "assets"),
                        help="folder holding JB01 ... JB12 (default: the repository's)")
    args = parser.parse_args()
    sheets = {f"JB{n:02d}": preview.read_sheet(os.path.join(args.assets, f"JB{n:02d}"))
              for n in range(1, 13)}
    for name, screen in moments.all_moments(sheets):
        print(preview.save(preview.scaled(screen.canvas), args.out, f"moment-{name}.png"))


if __name__ == "__main__":
    main()
