"""The red party frame around the picture area, drawn whole and cut into its four pieces."""

from .canvas import BLACK, CYAN, RED, WHITE, Canvas

# Outside the picture area (x 12-307, y 15-186): the frame pieces cover rows 0-13 and 188-199
# and columns 0-11 and 308-319; rows 14 and 187 stay black between them.
TOP_ROWS, BOTTOM_FROM = 14, 188
LEFT_COLS, RIGHT_FROM = 12, 308


def whole_frame():
    c = Canvas(320, 200, BLACK)
    c.rect(0, 0, 319, 199, RED)
    c.rect(LEFT_COLS - 3, TOP_ROWS - 3, RIGHT_FROM + 2, BOTTOM_FROM + 2, CYAN)
    c.rect(LEFT_COLS - 1, TOP_ROWS - 1, RIGHT_FROM, BOTTOM_FROM, BLACK)
    c.frame(1, 1, 318, 198, WHITE)
    c.frame(0, 0, 319, 199, BLACK)
    # Polka dots down the sides and along the bottom.
    for y in range(22, 184, 12):
        for x in (4, 313):
            c.rect(x, y, x + 2, y + 1, WHITE)
    for x in range(10, 312, 12):
        c.rect(x, 193, x + 2, 194, WHITE)
    # Bunting along the top: a string with little flags in turn white and cyan.
    c.hline(2, 317, 3, BLACK)
    for i, x in enumerate(range(6, 310, 10)):
        c.polygon([(x, 4), (x + 6, 4), (x + 3, 9)], WHITE if i % 2 == 0 else CYAN, outline=BLACK)
    # Bows at the four corners.
    for cx, cy in [(5, 6), (314, 6), (5, 193), (314, 193)]:
        c.pattern(cx - 4, cy - 3, ["##...##", "#W#.#W#", "#WW#WW#", "#W#.#W#", "##...##"],
                  {"#": BLACK, "W": WHITE})
    return c


def frame_pieces():
    """Top 320 x 14, left 12 x 174, bottom 320 x 12, right 12 x 174."""
    f = whole_frame()
    return [
        f.crop(0, 0, 319, TOP_ROWS - 1),
        f.crop(0, TOP_ROWS, LEFT_COLS - 1, BOTTOM_FROM - 1),
        f.crop(0, BOTTOM_FROM, 319, 199),
        f.crop(RIGHT_FROM, TOP_ROWS, 319, BOTTOM_FROM - 1),
    ]
