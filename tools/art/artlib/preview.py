"""Pictures for looking at the art: the shipped images read back, and whole screens composed
as the show puts them together, scaled to the monitor's 4:3 shape."""

import os

from PIL import Image

from .canvas import BLACK, Canvas

SCALE_X, SCALE_Y = 3, 3.6


def scaled(canvas, sx=SCALE_X, sy=SCALE_Y):
    """The picture as the monitor shows it: pixels 1.2 times taller than wide."""
    return canvas.image.convert("RGB").resize((round(canvas.width * sx), round(canvas.height * sy)),
                                 Image.Resampling.NEAREST)


class Screen:
    """A 320 x 200 screen that the show's drawing is played on, with the program's sprite
    clipping at the frame (byte columns 3-76)."""

    def __init__(self):
        self.canvas = Canvas(320, 200, BLACK)

    def put(self, image, column, row, left_skip=0, top_skip=0, width=0, rows=0):
        w = image.width // 4
        width = width or w - left_skip
        rows = rows or image.height - top_skip
        part = image.crop(left_skip * 4, top_skip, (left_skip + width) * 4 - 1,
                          top_skip + rows - 1)
        self.canvas.paste(part, column * 4, row)

    def sprite(self, image, column, row, clip=True, left_skip=0, top_skip=0, width=0, rows=0):
        w = image.width // 4
        if width == 0:
            width = w - left_skip
        put = column
        if clip:
            if column < 3:
                left_skip = 3 - column
                put = 3
                width -= left_skip
            if column + width > 77:
                width = 77 - column
            if put < 3 or put > 76 or width + left_skip > w or left_skip < 0 or width <= 0:
                return
        self.put(image, put, row, left_skip, top_skip, width, rows)

    def box(self, x1, y1, x2, y2, colour):
        self.canvas.rect(min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2), colour)


def read_sheet(folder):
    """The images of one art source folder, in its manifest's order, numbered from 1 (entry 0
    is empty)."""
    images = [None]
    with open(os.path.join(folder, "sheet.txt"), encoding="ascii") as manifest:
        for line in manifest:
            name = line.strip()
            if name and not name.startswith("#"):
                images.append(Canvas.from_file(os.path.join(folder, name)))
    return images


def save(image, folder, name):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    image.save(path)
    return path

