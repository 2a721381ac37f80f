"""Figures that more than one sheet draws: the helicopter, cakes, candles, balloons, presents."""

from .canvas import ASPECT, BLACK, RED, WHITE

HELI_HEIGHT = 22


def helicopter(c, x0, y0, frame, body=RED):
    """A small helicopter facing left with its top-left at (x0, y0); frame 0-2 turns the main
    rotor (long, mid, short blade) and the tail rotor."""
    # Main rotor: one blade seen from the side, foreshortened as it turns.
    half = [38, 24, 8][frame % 3]
    mast = x0 + 34
    c.rect(mast - half, y0 + 1, mast + half, y0 + 2, BLACK)
    c.rect(mast - 1, y0 + 1, mast + 1, y0 + 5, BLACK)
    # Tail boom and fin.
    c.polygon([(x0 + 50, y0 + 8), (x0 + 78, y0 + 9), (x0 + 78, y0 + 12), (x0 + 50, y0 + 14)],
              body, outline=BLACK)
    c.polygon([(x0 + 73, y0 + 3), (x0 + 79, y0 + 3), (x0 + 79, y0 + 12), (x0 + 73, y0 + 12)],
              body, outline=BLACK)
    c.hline(x0 + 52, x0 + 76, y0 + 10, WHITE)
    # Tail rotor: a blade that turns through three positions.
    hub = (x0 + 82, y0 + 7)
    ends = [((0, -5), (0, 5)), ((-3, -4), (3, 4)), ((-4, 0), (4, 0))][frame % 3]
    c.line(hub[0] + ends[0][0], hub[1] + ends[0][1], hub[0] + ends[1][0], hub[1] + ends[1][1],
           BLACK, 2)
    c.rect(hub[0] - 1, hub[1] - 1, hub[0] + 1, hub[1] + 1, WHITE)
    # Cabin: a rounded body with a big window at the nose.
    c.rounded(x0 + 6, y0 + 5, x0 + 56, y0 + 17, 6, body, outline=BLACK)
    c.polygon([(x0 + 3, y0 + 13), (x0 + 8, y0 + 6), (x0 + 12, y0 + 6), (x0 + 12, y0 + 17),
               (x0 + 8, y0 + 17)], body, outline=BLACK)
    c.polygon([(x0 + 6, y0 + 12), (x0 + 11, y0 + 7), (x0 + 26, y0 + 7), (x0 + 26, y0 + 12)],
              WHITE, outline=BLACK)
    c.rect(x0 + 30, y0 + 7, x0 + 37, y0 + 12, WHITE)
    c.frame(x0 + 30, y0 + 7, x0 + 37, y0 + 12, BLACK)
    c.hline(x0 + 8, x0 + 54, y0 + 15, WHITE)
    # Skids.
    c.line(x0 + 18, y0 + 17, x0 + 16, y0 + 20, BLACK)
    c.line(x0 + 42, y0 + 17, x0 + 44, y0 + 20, BLACK)
    c.hline(x0 + 8, x0 + 52, y0 + 20, BLACK)
    c.px(x0 + 7, y0 + 19, BLACK)
    c.px(x0 + 53, y0 + 19, BLACK)


def candle(c, x, y, height, colour, flame_frame=0, stripe=WHITE, big=False):
    """A candle 4 pixels wide standing on row y + height, with its flame above y (a bigger
    flame for the candles scene)."""
    c.rect(x, y, x + 3, y + height - 1, colour)
    for s in range(y + 1, y + height - 1, 4):
        c.px(x + 1, s, stripe)
        c.px(x + 2, s + 1, stripe)
    c.vline(x + 2, y - 2, y - 1, BLACK)
    flames = [
        ["..#..", ".#R#.", ".#R#.", "..#.."],
        ["...#.", "..#R.", ".#R#.", "..#.."],
        [".#...", ".R#..", ".#R#.", "..#.."],
    ]
    big_flames = [
        ["...#...", "..#R#..", ".#RR#..", ".#RRR#.", ".#RR#..", "..##..."],
        ["....#..", "...#R#.", "..#RR#.", ".#RRR#.", "..#RR#.", "...##.."],
        ["..#....", ".#R#...", ".#RR#..", ".#RRR#.", "..#RR#.", "...##.."],
    ]
    if big:
        c.pattern(x - 2, y - 8, big_flames[flame_frame % 3], {"#": WHITE, "R": RED})
    else:
        c.pattern(x - 1, y - 6, flames[flame_frame % 3], {"#": WHITE, "R": RED})


def balloon(c, cx, cy, r, colour, string_to=None, shine=WHITE, string=BLACK):
    """A balloon that looks round on the monitor, with a knot and a string down to a point."""
    ry = round(r * 1.15 / ASPECT)
    c.ellipse(cx, cy, r, ry, colour, outline=BLACK)
    c.rect(cx - 1, cy + ry + 1, cx + 1, cy + ry + 2, colour)
    c.px(cx - 1, cy + ry + 2, BLACK)
    c.px(cx + 1, cy + ry + 2, BLACK)
    if shine is not None:
        c.rect(cx - r // 2, cy - ry // 2, cx - r // 2 + 1, cy - ry // 2 + 2, shine)
    if string_to is not None:
        sx, sy = string_to
        mid = ((cx + sx) // 2 + 3, (cy + ry + 3 + sy) // 2)
        c.polyline([(cx, cy + ry + 3), mid, (sx, sy)], string)


def present(c, x1, y1, x2, y2, paper, ribbon, outline=BLACK):
    """A wrapped box with a ribbon cross and a bow on top."""
    c.rect(x1, y1, x2, y2, paper)
    c.frame(x1, y1, x2, y2, outline)
    mx = (x1 + x2) // 2
    my = (y1 + y2) // 2
    c.rect(mx - 1, y1 + 1, mx + 1, y2 - 1, ribbon)
    c.rect(x1 + 1, my - 1, x2 - 1, my + 1, ribbon)
    bow = max(4, (x2 - x1) // 6)
    c.ellipse(mx - bow, y1 - bow // 2, bow, bow // 2 + 1, ribbon, outline=outline)
    c.ellipse(mx + bow, y1 - bow // 2, bow, bow // 2 + 1, ribbon, outline=outline)
    c.rect(mx - 1, y1 - 2, mx + 1, y1, outline)



def star(c, x, y, colour=WHITE, size=1):
    """A small twinkle: a plus sign with a bright centre."""
    c.hline(x - size, x + size, y, colour)
    c.vline(x, y - size, y + size, colour)
