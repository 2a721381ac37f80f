"""JB03 and JB04: the village under a day sky, the helicopter crossing it and then towing the
name banner."""

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import HELI_HEIGHT, balloon, helicopter
from artlib.sheet import Sheet

# The helicopter frames are whole byte columns wide: a multiple of 4 columns and at least 20
# for the towing flight, and a multiple of 3 for the crossing, so that its last draw leaves only
# its empty tail margin at the picture's left edge.
HELI_COLUMNS = 24
SKY_ROWS = 42  # picture rows 0-41 (screen 15-56) stay plain sky for both flights


def house(c, x, ground, w, h, roof_h, roof=RED, wall=WHITE, door_at=None, windows=2):
    top = ground - h
    c.rect(x, top, x + w, ground, wall)
    c.frame(x, top, x + w, ground, BLACK)
    c.polygon([(x - 3, top), (x + w // 2, top - roof_h), (x + w + 3, top)], roof, outline=BLACK)
    # Roof tiles: a few short lines across the roof.
    for r in range(top - roof_h + 6, top - 1, 4):
        half = (r - (top - roof_h)) * (w // 2 + 3) // roof_h
        c.hline(x + w // 2 - half + 3, x + w // 2 + half - 3, r, BLACK)
    chimney = x + w - w // 4
    c.rect(chimney, top - roof_h // 2 - 6, chimney + 4, top - roof_h // 2 + 2, RED)
    c.frame(chimney, top - roof_h // 2 - 6, chimney + 4, top - roof_h // 2 + 2, BLACK)
    for i in range(windows):
        wx = x + 5 + i * (w - 16) // max(1, windows - 1) if windows > 1 else x + w // 2 - 5
        window(c, wx, top + 6)
    if door_at is not None:
        dx = x + door_at
        c.rect(dx, ground - 14, dx + 7, ground, RED)
        c.frame(dx, ground - 14, dx + 7, ground, BLACK)
        c.px(dx + 5, ground - 7, WHITE)


def window(c, x, y, w=9, h=9):
    c.rect(x, y, x + w, y + h, CYAN)
    c.frame(x, y, x + w, y + h, BLACK)
    c.vline(x + w // 2, y, y + h, BLACK)
    c.hline(x, x + w, y + h // 2, BLACK)
    c.hline(x - 1, x + w + 1, y + h + 1, BLACK)


def bunting(c, points, flag_w=6, flag_h=6):
    """A string of little triangular flags hung between the given points."""
    colours = [RED, WHITE, CYAN]
    k = 0
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        c.line(x1, y1, x2, y2, BLACK)
        length = max(1, x2 - x1)
        for fx in range(x1 + 3, x2 - flag_w, flag_w + 3):
            fy = y1 + (y2 - y1) * (fx - x1) // length + 2 + 3 * (fx - x1) * (x2 - fx) // (
                length * length // 4 + 1) // 2
            c.polygon([(fx, fy), (fx + flag_w, fy), (fx + flag_w // 2, fy + flag_h)],
                      colours[k % 3], outline=BLACK)
            k += 1


def village():
    c = Canvas(296, 172, CYAN)
    # Sun and clouds, all below the helicopters' band of plain sky.
    c.disc(262, 62, 11, WHITE, outline=BLACK)
    for a in range(8):
        dx, dy = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)][a]
        c.line(262 + dx * 14, 62 + dy * 12, 262 + dx * 18, 62 + dy * 15, WHITE, 2)
    for cx, cy in [(40, 60), (170, 54)]:
        for dx, dy, r in [(-12, 3, 8), (0, -2, 10), (12, 2, 8), (20, 5, 6)]:
            c.ellipse(cx + dx, cy + dy, r, round(r / 1.4), WHITE)
        c.rect(cx - 18, cy + 5, cx + 24, cy + 8, WHITE)
    # Far hills, snow white with a dark outline.
    c.ellipse(60, 128, 90, 34, WHITE, outline=BLACK)
    c.ellipse(230, 132, 100, 36, WHITE, outline=BLACK)
    c.ellipse(150, 138, 70, 26, WHITE, outline=BLACK)
    # Little trees on the hills.
    for tx, ty in [(20, 104), (34, 100), (236, 104), (258, 106), (278, 112), (120, 116)]:
        c.polygon([(tx, ty - 12), (tx - 5, ty), (tx + 5, ty)], CYAN, outline=BLACK)
        c.vline(tx, ty + 1, ty + 3, BLACK)
    ground = 146
    c.rect(0, 132, 295, ground, WHITE)
    # Party bunting strung from the church tower out over the rooftops.
    bunting(c, [(8, 112), (60, 100), (130, 84)])
    bunting(c, [(146, 84), (200, 98), (250, 96), (292, 110)])
    # The houses, left to right, and a church tower in the middle.
    house(c, 6, ground, 34, 26, 16, door_at=20)
    house(c, 50, ground, 40, 32, 18, roof=RED, door_at=6)
    # Church: nave and a tall tower with a spire and a clock.
    c.rect(100, ground - 30, 150, ground, WHITE)
    c.frame(100, ground - 30, 150, ground, BLACK)
    c.polygon([(97, ground - 30), (125, ground - 46), (153, ground - 30)], RED, outline=BLACK)
    c.rect(128, 70, 146, ground, WHITE)
    c.frame(128, 70, 146, ground, BLACK)
    c.polygon([(125, 70), (137, 50), (149, 70)], RED, outline=BLACK)
    c.vline(137, SKY_ROWS + 1, 50, BLACK)
    c.hline(134, 140, SKY_ROWS + 4, BLACK)
    c.disc(137, 82, 6, WHITE, outline=BLACK)
    c.line(137, 82, 137, 78, BLACK)
    c.line(137, 82, 140, 82, BLACK)
    c.rect(133, 96, 141, 110, BLACK)
    c.polygon([(133, 96), (137, 91), (141, 96)], BLACK)
    c.rect(110, ground - 16, 119, ground, RED)
    c.polygon([(110, ground - 16), (114, ground - 20), (119, ground - 16)], RED, outline=BLACK)
    c.frame(110, ground - 16, 119, ground, BLACK)
    house(c, 160, ground, 36, 28, 16, door_at=14)
    house(c, 206, ground, 44, 36, 20, door_at=30)
    house(c, 258, ground, 32, 24, 14, door_at=4, windows=1)
    # Balloons tied to a lamp post.
    for bx, by, col in [(238, 90, RED), (252, 82, WHITE), (266, 92, RED)]:
        balloon(c, bx, by, 6, col, string_to=(252, 119))
    # The street: pavement, road with a centre line, kerb.
    c.hline(0, 295, ground + 1, BLACK)
    c.rect(0, ground + 2, 295, 149, WHITE)
    c.rect(0, 150, 295, 169, BLACK)
    for x in range(4, 296, 24):
        c.rect(x, 159, x + 11, 160, WHITE)
    c.rect(0, 170, 295, 171, WHITE)
    for x in range(0, 296, 8):
        c.vline(x, 170, 171, BLACK)
    # Lamp posts along the pavement.
    for lx in [44, 154, 252]:
        c.vline(lx, 124, ground, BLACK)
        c.rect(lx - 2, 120, lx + 2, 124, WHITE)
        c.frame(lx - 2, 120, lx + 2, 124, BLACK)
    return c


def heli_frame(frame, facing_left, height, tow=False):
    c = Canvas(HELI_COLUMNS * 4, height, CYAN)
    helicopter(c, 0, 0, frame)
    if not facing_left:
        # Mirrored, the tail margin lies on the left, behind the figure as it flies right.
        c = c.mirrored()
        if tow:
            # The tow line runs from a hook under the tail boom back down to the banner's
            # string, which hangs at screen row 40 just behind the figure.
            c.line(22, 14, 4, 17, BLACK)
            c.rect(21, 13, 23, 15, WHITE)
    return c


def village_sheet():
    s = Sheet("JB03", "the village with the helicopter crossing it")
    s.add("village.png", village(), "the village under a day sky, at (12, 15)")
    for f in range(3):
        s.add(f"heli-left-{f + 1}.png", heli_frame(f, True, HELI_HEIGHT),
              f"helicopter flying left, rotor frame {f + 1}; two byte columns of sky behind it")
    return s


def towing_sheet():
    s = Sheet("JB04", "the helicopter towing the name banner")
    for f in range(4):
        s.add(f"heli-right-{f + 1}.png", heli_frame(f % 3 if f < 3 else 1, False,
                                                      HELI_HEIGHT, tow=True),
              f"helicopter flying right with the tow line, frame {f + 1}; sky column behind it")
    return s
