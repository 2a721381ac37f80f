"""Pictures for looking at the art: every image scaled to the monitor's 4:3 shape, a contact
sheet per picture sheet, and whole screens composed as the show puts them together."""

import os

from PIL import Image, ImageDraw

from .canvas import BLACK, WHITE, Canvas
from .lettering import draw_text

SCALE_X, SCALE_Y = 3, 3.6


def scaled(canvas, sx=SCALE_X, sy=SCALE_Y):
    """The picture as the monitor shows it: pixels 1.2 times taller than wide."""
    return canvas.image.convert("RGB").resize((round(canvas.width * sx), round(canvas.height * sy)),
                                 Image.Resampling.NEAREST)


def contact_sheet(sheet, sx=2, sy=2.4, per_row_width=1400):
    """All images of a sheet side by side on grey, each with its image number above it."""
    grey = (96, 96, 96)
    tiles = [scaled(c, sx, sy) for c in sheet.canvases()]
    label_h = 24
    x, y, row_h = 8, 8, 0
    places = []
    for t in tiles:
        if x + t.width + 8 > per_row_width and x > 8:
            x, y = 8, y + row_h + label_h + 8
            row_h = 0
        places.append((x, y))
        x += t.width + 12
        row_h = max(row_h, t.height)
    out = Image.new("RGB", (per_row_width, y + row_h + label_h + 8), grey)
    draw = ImageDraw.Draw(out)
    for n, (t, (px, py)) in enumerate(zip(tiles, places), start=1):
        label = Canvas(40, 9, BLACK)
        draw_text(label, 1, 1, str(n), WHITE)
        out.paste(scaled(label, 2, 2), (px, py))
        out.paste(t, (px, py + label_h))
        draw.rectangle([px - 1, py + label_h - 1, px + t.width, py + label_h + t.height],
                       outline=(200, 200, 200))
    return out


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


def save(image, folder, name):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    image.save(path)
    return path

