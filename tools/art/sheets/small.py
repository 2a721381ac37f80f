"""JB12, the five small pictures of the quarter-page printout. Each is a little greeting card
picture in black lines on white, so that it prints as a clean drawing on paper; red and cyan
print as two even greys.

The printout puts each picture flipped top to bottom, so on paper it is the mirror image of the
one the picture menu shows. Every picture is therefore drawn as its own left-right mirror image
(the left half is drawn, the right half copies it): flipped, it is the same picture turned round,
and nothing in it, such as lettering or digits, can read the wrong way."""

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import balloon, candle, present, star
from artlib.sheet import Sheet

# The largest size each may have, from its place on the picture menu.
BOXES = [(88, 71), (76, 71), (128, 66), (120, 53), (152, 36)]


def card(w, h):
    c = Canvas(w, h, WHITE)
    c.frame(0, 0, w - 1, h - 1, BLACK)
    c.frame(2, 2, w - 3, h - 3, BLACK)
    return c


def mirror_left_half(c):
    """The right half becomes the mirror image of the left."""
    for y in range(c.height):
        for x in range(c.width // 2):
            c.px(c.width - 1 - x, y, c.get(x, y))
    return c


def cake_picture():
    w, h = BOXES[0]
    c = card(w, h)
    mid = w // 2  # the cake's axis lies between columns mid - 1 and mid
    c.ellipse(mid, 62, 38, 3, WHITE, outline=BLACK)
    c.rect(mid - 32, 40, mid + 32, 60, RED)
    c.frame(mid - 32, 40, mid + 32, 60, BLACK)
    c.rect(mid - 31, 41, mid + 31, 44, WHITE)
    for x in range(mid - 29, mid, 6):
        c.rect(x, 45, x + 1, 46 + x % 3, WHITE)
    for x in range(mid - 26, mid, 9):
        c.ellipse(x, 54, 2, 1, WHITE)
    c.rect(mid - 20, 26, mid + 20, 40, WHITE)
    c.frame(mid - 20, 26, mid + 20, 40, BLACK)
    c.rect(mid - 19, 27, mid + 19, 29, RED)
    for i in range(5):
        x = mid - 2 + (i - 2) * 8
        candle(c, x, 15, 11, [RED, CYAN][i % 2], 0, stripe=WHITE)
        c.frame(x, 15, x + 3, 25, BLACK)
    for x, y in [(10, 12), (12, 34)]:
        star(c, x, y, BLACK, 2)
    return mirror_left_half(c)


def balloons_picture():
    w, h = BOXES[1]
    c = card(w, h)
    knot = (w // 2 - 1, 62)
    for bx, by, col in [(20, 19, RED), (25, 40, CYAN)]:
        balloon(c, bx, by, 10, col, string_to=knot)
    # The top balloon stands on the axis: its string runs straight down.
    balloon(c, knot[0], 13, 10, WHITE, shine=None)
    c.vline(knot[0], 27, 60, BLACK)
    # A bow where the strings are tied.
    c.polygon([(knot[0] - 7, 60), (knot[0], 63), (knot[0] - 7, 66)], RED, outline=BLACK)
    c.vline(knot[0], 63, 67, BLACK)
    return mirror_left_half(c)


def presents_picture():
    w, h = BOXES[2]
    c = card(w, h)
    mid = w // 2
    present(c, 10, 34, 38, 60, RED, WHITE)
    present(c, mid - 21, 16, mid + 20, 60, CYAN, RED)
    c.hline(6, w - 7, 61, BLACK)
    for x in range(8, mid - 24, 10):
        c.px(x, 10 + (x * 3) % 5, RED)
        c.px(x + 4, 20 + (x * 7) % 6, CYAN)
    star(c, 20, 14, BLACK, 2)
    return mirror_left_half(c)


def clown_picture():
    w, h = BOXES[3]
    c = card(w, h)
    mid = w // 2
    # A clown's face between two balloons.
    c.ellipse(mid, 30, 17, 15, WHITE, outline=BLACK)
    c.polygon([(mid - 12, 18), (mid, 3), (mid + 12, 18)], CYAN, outline=BLACK)
    c.ellipse(mid, 3, 3, 2, RED, outline=BLACK)
    c.ellipse(mid - 19, 26, 6, 7, RED, outline=BLACK)
    c.ellipse(mid - 7, 27, 2, 3, BLACK)
    c.polygon([(mid - 1, 45), (mid - 16, 40), (mid - 16, 50)], RED, outline=BLACK)
    c.ellipse(mid, 33, 3, 3, RED, outline=BLACK)
    c.arc(mid, 34, 9, 6, 20, 160, BLACK)
    c.ellipse(mid, 45, 3, 3, RED, outline=BLACK)
    balloon(c, 18, 18, 8, RED, string_to=(24, 48))
    return mirror_left_half(c)


def bunting_picture():
    w, h = BOXES[4]
    c = card(w, h)
    # A string of flags that sags from the card's corners to its middle.
    half = w // 2
    sag = 8

    def string_y(x):
        t = x / half
        return 6 + round(sag * (1 - (1 - t) ** 2))

    c.polyline([(x, string_y(x)) for x in range(4, half + 1)], BLACK)
    colours = [RED, CYAN, RED, WHITE, CYAN, RED]
    for colour, x in zip(colours, range(4, half - 10, 12)):
        top = string_y(x + 5)
        c.polygon([(x, top), (x + 10, top), (x + 5, top + 14)], colour, outline=BLACK)
    for x, y in [(22, 29), (58, 30)]:
        star(c, x, y, BLACK, 2)
    return mirror_left_half(c)


def small_pictures_sheet():
    s = Sheet("JB12", "the five small pictures of the quarter-page printout")
    for n, (name, picture, role) in enumerate([
            ("cake.png", cake_picture(), "a birthday cake"),
            ("balloons.png", balloons_picture(), "a bunch of balloons"),
            ("presents.png", presents_picture(), "three presents"),
            ("clown.png", clown_picture(), "a clown between balloons"),
            ("bunting.png", bunting_picture(), "party bunting")]):
        w, h = BOXES[n]
        assert picture.width <= w and picture.height <= h
        s.add(name, picture, f"{role}, at most {w} x {h}")
    return s
