"""JB01, the opening picture: the program's name over a birthday cake, with balloons and
bunting, on a black screen without the frame."""

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import balloon, candle, present
from artlib.lettering import draw_centred
from artlib.sheet import Sheet

WIDTH, HEIGHT = 296, 200  # drawn at byte column 3, so centred on the screen


def title_picture():
    c = Canvas(WIDTH, HEIGHT, BLACK)
    mid = WIDTH // 2
    # Bunting across the top.
    for (x1, y1), (x2, y2) in [((0, 4), (mid, 16)), ((mid, 16), (WIDTH - 1, 4))]:
        c.line(x1, y1, x2, y2, WHITE)
    for i, x in enumerate(range(6, WIDTH - 8, 14)):
        y = 4 + (12 * x // mid if x < mid else 12 * (WIDTH - 1 - x) // mid) + 1
        c.polygon([(x, y), (x + 9, y), (x + 4, y + 8)], [RED, CYAN, WHITE][i % 3])
    # The name, large, white on a red shadow.
    draw_centred(c, mid, 30, "JUBILORA", WHITE, 5, 6, gap=5, shadow=RED)
    draw_centred(c, mid, 80, "A BIRTHDAY GREETING", CYAN, 2, 2, gap=2)
    # A cake with five candles in the middle, presents and balloons beside it.
    top = 128
    c.ellipse(mid, 186, 56, 4, WHITE)
    c.ellipse(mid, 185, 52, 2, CYAN)
    c.rect(mid - 46, 154, mid + 46, 183, RED)
    c.rect(mid - 46, 154, mid + 46, 157, WHITE)
    for x in range(mid - 44, mid + 44, 6):
        c.rect(x, 158, x + 2, 159 + x % 4, WHITE)
    for x in range(mid - 40, mid + 42, 10):
        c.ellipse(x, 175, 2, 2, WHITE)
    c.rect(mid - 30, top + 8, mid + 30, 153, WHITE)
    c.rect(mid - 30, top + 8, mid + 30, top + 10, RED)
    for x in range(mid - 28, mid + 28, 5):
        c.rect(x, top + 11, x + 1, top + 12 + x % 3, RED)
    for i in range(5):
        candle(c, mid - 26 + i * 12, top - 4, 12, [RED, CYAN][i % 2], i)
    present(c, 18, 158, 56, 186, RED, WHITE)
    present(c, 236, 164, 270, 186, CYAN, RED)
    for bx, by, col, tx in [(30, 116, RED, 40), (56, 108, CYAN, 42), (244, 110, WHITE, 252),
                            (268, 120, RED, 254)]:
        balloon(c, bx, by, 10, col, string_to=(tx, 156), string=WHITE)
    for x, y in [(90, 108), (206, 112), (12, 140), (284, 144), (110, 124), (186, 126)]:
        c.hline(x - 2, x + 2, y, WHITE)
        c.vline(x, y - 2, y + 2, WHITE)
    return c


def title_sheet():
    s = Sheet("JB01", "the opening picture")
    s.add("title.png", title_picture(), "the opening picture, at (12, 0) on a cleared screen")
    return s
