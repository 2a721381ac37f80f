#!/usr/bin/python3
"""Cuts the application icon out of the picture sheets' art and writes it at the desktop's usual
sizes and the browser build's home-screen sizes, each the same picture from the show scaled by
whole pixels in the screen's four colours on a clear square. The same sheets always give the same
files.

    tools/art/make_icons.py            write assets/icons/jubilora-NN.png
    tools/art/make_icons.py --check    fail unless the files there are what the sheets give
"""

import argparse
import io
import os
import sys

from PIL import Image

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLEAR = 4  # the palette entry after the four colours, shown as transparent

# The picture the icon is cut from: sheet image, the rectangle (left, top, right, bottom), and
# the colour that stands for the background there (None: every pixel is kept).
# The small present on the birthday train: it stays clear at 16 pixels, and the same picture at
# every size lets the desktop show one icon wherever it scales from.
PRESENT = ("JB08/train.png", (174, 6, 188, 17), 0)

# Icon size (the desktop's, then the browser build's home-screen sizes): the picture at the
# largest whole-pixel scale that fits it.
ICONS = {size: (PRESENT, size // max(PRESENT[1][2] - PRESENT[1][0], PRESENT[1][3] - PRESENT[1][1]))
         for size in (16, 32, 48, 64, 128, 256, 192, 512)}


def icon(size, picture, scale):
    source, box, background = picture
    art = Image.open(os.path.join(REPO, "assets", source))
    if art.mode != "P" or max(art.getdata()) > 3:
        raise ValueError(f"{source} is not in the four colours")
    cut = art.crop(box)
    if background is not None:
        cut = cut.point(lambda v: CLEAR if v == background else v)
    width, height = cut.width * scale, cut.height * scale
    if width > size or height > size:
        raise ValueError(f"{source} at {scale}x does not fit {size} x {size}")
    square = Image.new("P", (size, size), CLEAR)
    square.putpalette(art.getpalette()[:12] + [0, 0, 0])
    square.paste(cut.resize((width, height), Image.NEAREST),
                 ((size - width) // 2, (size - height) // 2))
    out = io.BytesIO()
    square.save(out, "PNG", transparency=CLEAR, optimize=False)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="compare with the icons in assets/icons instead of writing them")
    args = parser.parse_args()
    folder = os.path.join(REPO, "assets", "icons")
    stale = []
    for size, (picture, scale) in ICONS.items():
        path = os.path.join(folder, f"jubilora-{size}.png")
        data = icon(size, picture, scale)
        if args.check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(path)
        else:
            os.makedirs(folder, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print(f"{os.path.relpath(path, REPO)}: {picture[0]} at {scale}x")
    if stale:
        sys.exit("not what the sheets give (run tools/art/make_icons.py): " + " ".join(stale))


if __name__ == "__main__":
    main()
