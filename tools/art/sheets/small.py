"""JB12, the five small pictures of the quarter-page printout. Each is a little greeting card
picture in black lines on white, so that it prints as a clean drawing on paper; red and cyan
print as two even greys."""

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import balloon, candle, present
from artlib.lettering import draw_centred
from artlib.sheet import Sheet

# The largest size each may have, from its place on the picture menu.
BOXES = [(88, 71), (76, 71), (128, 66), (120, 53), (152, 36)]


def card(w, h):
    c = Canvas(w, h, WHITE)
    c.frame(0, 0, w - 1, h - 1, BLACK)
    c.frame(2, 2, w - 3, h - 3, BLACK)
    return c


def cake_picture():
    w, h = BOXES[0]
    c = card(w, h)
    mid = w // 2
    c.ellipse(mid, 62, 38, 3, WHITE, outline=BLACK)
    c.rect(mid - 32, 40, mid + 32, 60, RED)
    c.frame(mid - 32, 40, mid + 32, 60, BLACK)
    c.rect(mid - 31, 41, mid + 31, 44, WHITE)
    for x in range(mid - 29, mid + 30, 6):
        c.rect(x, 45, x + 1, 46 + x % 3, WHITE)
    for x in range(mid - 26, mid + 28, 9):
        c.ellipse(x, 54, 2, 1, WHITE)
    c.rect(mid - 20, 26, mid + 20, 40, WHITE)
    c.frame(mid - 20, 26, mid + 20, 40, BLACK)
    c.rect(mid - 19, 27, mid + 19, 29, RED)
    for i in range(5):
        x = mid - 17 + i * 8
        candle(c, x, 15, 11, [RED, CYAN][i % 2], i, stripe=WHITE)
        c.frame(x, 15, x + 3, 25, BLACK)
    for x, y in [(10, 12), (76, 10), (12, 34), (74, 30)]:
        c.hline(x - 2, x + 2, y, BLACK)
        c.vline(x, y - 2, y + 2, BLACK)
    return c


def balloons_picture():
    w, h = BOXES[1]
    c = card(w, h)
    for bx, by, col in [(22, 18, RED), (52, 16, CYAN), (37, 28, WHITE), (24, 40, CYAN),
                        (54, 38, RED)]:
        balloon(c, bx, by, 10, col, string_to=(38, 64), shine=WHITE if col != WHITE else CYAN)
    c.polygon([(34, 64), (42, 64), (38, 60)], RED, outline=BLACK)
    return c


def presents_picture():
    w, h = BOXES[2]
    c = card(w, h)
    present(c, 10, 26, 50, 60, RED, WHITE)
    present(c, 54, 14, 92, 60, CYAN, RED)
    present(c, 96, 36, 118, 60, WHITE, RED)
    c.hline(6, w - 7, 61, BLACK)
    for x in range(8, w - 8, 12):
        c.px(x, 8 + (x * 3) % 5, RED)
        c.px(x + 5, 10 + (x * 7) % 4, CYAN)
    return c


def clown_picture():
    w, h = BOXES[3]
    c = card(w, h)
    mid = w // 2
    # A clown's face between two balloons.
    c.ellipse(mid, 30, 17, 15, WHITE, outline=BLACK)
    c.polygon([(mid - 12, 18), (mid, 3), (mid + 12, 18)], CYAN, outline=BLACK)
    c.ellipse(mid, 3, 3, 2, RED, outline=BLACK)
    for side in (-1, 1):
        c.ellipse(mid + side * 19, 26, 6, 7, RED, outline=BLACK)
        c.ellipse(mid + side * 6, 27, 2, 3, BLACK)
        c.polygon([(mid + side * 4, 45), (mid + side * 16, 40), (mid + side * 16, 50)], RED,
                  outline=BLACK)
    c.ellipse(mid, 33, 3, 3, RED, outline=BLACK)
    c.arc(mid, 34, 9, 6, 20, 160, BLACK)
    c.ellipse(mid, 45, 3, 3, RED, outline=BLACK)
    balloon(c, 18, 18, 8, RED, string_to=(24, 48))
    balloon(c, 102, 18, 8, CYAN, string_to=(96, 48))
    return c


def greeting_picture():
    w, h = BOXES[4]
    c = card(w, h)
    draw_centred(c, w // 2, 4, "HAPPY", RED, 2, 2, gap=2, outline=BLACK)
    draw_centred(c, w // 2, 19, "BIRTHDAY", RED, 2, 2, gap=2, outline=BLACK)
    for x in (14, 138):
        c.hline(x - 4, x + 4, 17, BLACK)
        c.vline(x, 12, 22, BLACK)
        c.rect(x - 1, 16, x + 1, 18, CYAN)
    return c


def small_pictures_sheet():
    s = Sheet("JB12", "the five small pictures of the quarter-page printout")
    for n, (name, picture, role) in enumerate([
            ("cake.png", cake_picture(), "a birthday cake"),
            ("balloons.png", balloons_picture(), "a bunch of balloons"),
            ("presents.png", presents_picture(), "three presents"),
            ("clown.png", clown_picture(), "a clown between balloons"),
            ("greeting.png", greeting_picture(), "HAPPY BIRTHDAY")]):
        w, h = BOXES[n]
        assert picture.width <= w and picture.height <= h
        s.add(name, picture, f"{role}, at most {w} x {h}")
    return s
