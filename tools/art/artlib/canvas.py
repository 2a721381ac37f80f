"""A four-colour drawing surface: colour numbers 0-3 as the screen holds them."""

from PIL import Image, ImageDraw

BLACK, CYAN, RED, WHITE = 0, 1, 2, 3
PALETTE_RGB = [(0x00, 0x00, 0x00), (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0x55), (0xFF, 0xFF, 0xFF)]

# The monitor shows pixels 1.2 times taller than wide: a round thing of horizontal radius r
# needs r / 1.2 rows of vertical radius to look round.
ASPECT = 1.2


class Canvas:
    """A width x height picture of colour numbers with the shapes the pictures are built from."""

    def __init__(self, width, height, colour=BLACK):
        self.image = Image.new("P", (width, height), colour)
        self.image.putpalette([v for rgb in PALETTE_RGB for v in rgb])
        self.draw = ImageDraw.Draw(self.image)

    @classmethod
    def from_file(cls, path):
        """An indexed PNG of the four colours, read back."""
        c = cls(1, 1)
        c.image = Image.open(path).convert("P")
        c.draw = ImageDraw.Draw(c.image)
        return c

    @property
    def width(self):
        return self.image.width

    @property
    def height(self):
        return self.image.height

    # Points and rectangles use inclusive corners, as the program's boxes do.
    def px(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.image.putpixel((x, y), c)

    def get(self, x, y):
        return self.image.getpixel((x, y))

    def rect(self, x1, y1, x2, y2, c):
        if x2 >= x1 and y2 >= y1:
            self.draw.rectangle([x1, y1, x2, y2], fill=c)

    def frame(self, x1, y1, x2, y2, c, thickness=1):
        for t in range(thickness):
            self.draw.rectangle([x1 + t, y1 + t, x2 - t, y2 - t], outline=c)

    def hline(self, x1, x2, y, c):
        self.rect(min(x1, x2), y, max(x1, x2), y, c)

    def vline(self, x, y1, y2, c):
        self.rect(x, min(y1, y2), x, max(y1, y2), c)

    def line(self, x1, y1, x2, y2, c, width=1):
        self.draw.line([x1, y1, x2, y2], fill=c, width=width)

    def polyline(self, points, c, width=1):
        self.draw.line(points, fill=c, width=width)

    def polygon(self, points, c, outline=None):
        self.draw.polygon(points, fill=c, outline=outline)

    def ellipse(self, cx, cy, rx, ry, c, outline=None):
        """Filled ellipse centred on (cx, cy) with radii in pixels and rows."""
        self.draw.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], fill=c, outline=outline)

    def disc(self, cx, cy, r, c, outline=None):
        """A disc that looks round on the monitor."""
        self.ellipse(cx, cy, r, round(r / ASPECT), c, outline)

    def ring(self, cx, cy, rx, ry, c, width=1):
        self.draw.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], outline=c, width=width)

    def arc(self, cx, cy, rx, ry, start, end, c, width=1):
        self.draw.arc([cx - rx, cy - ry, cx + rx, cy + ry], start, end, fill=c, width=width)

    def rounded(self, x1, y1, x2, y2, radius, c, outline=None, width=1):
        self.draw.rounded_rectangle([x1, y1, x2, y2], radius, fill=c, outline=outline, width=width)

    def checker(self, x1, y1, x2, y2, c1, c2):
        """A two-colour dither, for the few textures that want one."""
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.px(x, y, c1 if (x + y) % 2 == 0 else c2)

    def pattern(self, x, y, rows, colours):
        """Hand-placed pixels: one string per row, each character a key of colours (others
        are left alone)."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.px(x + dx, y + dy, colours[ch])

    def replace(self, x1, y1, x2, y2, old, new):
        for y in range(max(0, y1), min(self.height, y2 + 1)):
            for x in range(max(0, x1), min(self.width, x2 + 1)):
                if self.get(x, y) == old:
                    self.image.putpixel((x, y), new)

    def paste(self, other, x, y):
        self.image.paste(other.image, (x, y))

    def crop(self, x1, y1, x2, y2):
        """The inclusive rectangle as a new canvas."""
        part = Canvas(x2 - x1 + 1, y2 - y1 + 1)
        part.image.paste(self.image.crop((x1, y1, x2 + 1, y2 + 1)), (0, 0))
        return part

    def copy(self):
        return self.crop(0, 0, self.width - 1, self.height - 1)

    def mirrored(self):
        part = self.copy()
        part.image = part.image.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
        part.draw = ImageDraw.Draw(part.image)
        return part

    def pixels(self):
        return list(self.image.getdata())
