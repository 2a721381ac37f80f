"""JB07 and JB08, the third scene: the birthday fair at night. The big wheel turns, a clown
bounces on a pogo stick and the birthday train steams through with cake and presents; then
fireworks go up one after another, their sparks rain down, and the sweet stall's lights go out:
the fair is over.

Drawn on the screen's own coordinates; the images are cut from the whole scene in each state."""

import math

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import balloon, present, star
from artlib.sheet import Sheet

PICTURE = (12, 15, 307, 186)
WHEEL = (152, 15, 191, 54)  # images 4-8
WHEEL_CENTRE = (172, 34)
FIREWORK_9 = (192, 15, 215, 42)
FIREWORK_10 = (216, 15, 251, 44)
FIREWORK_11 = (252, 15, 307, 40)
SPARKS_12 = (252, 41, 307, 57)
SPARKS_13 = (252, 58, 307, 77)
STALL_WINDOW = (257, 89, 297, 118)  # blacked out at the very end
HOP_REGION = (12, 16, 111, 118)  # where the clown may be shown: plain night over the grass
GRASS_ROW = 114  # rows 114-118: the grass edge the clown lands on, the same in every column
TRAIN_ROW = 119
TRAIN_COLUMNS = 54  # the train and one byte column of track behind it
TRAIN_HEIGHT = 40
RAIL_ROW = TRAIN_ROW + 32
CLOWN_COLUMNS = 12
CLOWN_HEIGHT = 102  # landed at row 17 it reaches row 118
CLOWN_MARGIN_ROWS = 5


def track(c, top, width):
    """The train's band, the same in every byte column: night ground, a rail on sleepers."""
    c.rect(0, top, width - 1, top + TRAIN_HEIGHT - 1, BLACK)
    rail = top + RAIL_ROW - TRAIN_ROW
    c.rect(0, rail, width - 1, rail + 1, WHITE)
    for x in range(0, width, 4):
        c.rect(x, rail + 2, x + 1, rail + 4, CYAN)


def wheel(c, frame):
    """The big wheel with eight cars, turned by a fifth of the space between two cars each
    frame, so that five frames make a seamless loop."""
    cx, cy = WHEEL_CENTRE
    rx, ry = 15, 13
    c.rect(WHEEL[0], WHEEL[1], WHEEL[2], WHEEL[3], BLACK)
    for k in range(8):
        a = math.radians(k * 45 + frame * 9)
        x = cx + round(rx * math.cos(a))
        y = cy + round(ry * math.sin(a))
        c.line(cx, cy, x, y, CYAN)
    c.ring(cx, cy, rx, ry, WHITE)
    for k in range(8):
        a = math.radians(k * 45 + frame * 9 + 22.5)
        x = cx + round(rx * math.cos(a))
        y = cy + round(ry * math.sin(a))
        c.px(x, y, WHITE)
    for k in range(8):
        a = math.radians(k * 45 + frame * 9)
        x = cx + round(rx * math.cos(a))
        y = cy + round(ry * math.sin(a))
        # Each car hangs below its point on the rim.
        c.vline(x, y, y + 1, WHITE)
        c.rect(x - 2, y + 2, x + 2, y + 5, RED if k % 2 else CYAN)
        c.hline(x - 3, x + 3, y + 2, WHITE)
    c.rect(cx - 1, cy - 1, cx + 1, cy + 1, WHITE)


def burst(c, cx, cy, r, colour, rays=12, tip=WHITE):
    for k in range(rays):
        a = 2 * math.pi * k / rays
        x1, y1 = cx + r * 0.35 * math.cos(a), cy + r * 0.35 * math.sin(a) / 1.2
        x2, y2 = cx + r * math.cos(a), cy + r * math.sin(a) / 1.2
        c.line(round(x1), round(y1), round(x2), round(y2), colour)
        c.px(round(x2 + 1.5 * math.cos(a)), round(y2 + 1.5 * math.sin(a) / 1.2), tip)
    c.px(cx, cy, WHITE)


def sparks(c, rect, rows_of_sparks, seed):
    """Falling sparks: short white and red streaks spread over the rectangle."""
    x1, y1, x2, y2 = rect
    xs = [x1 + 6 + (i * 37 + seed * 11) % (x2 - x1 - 10) for i in range(rows_of_sparks * 3)]
    for i, x in enumerate(xs):
        y = y1 + 2 + (i * 7 + seed * 5) % (y2 - y1 - 5)
        c.vline(x, y, y + 2, WHITE if i % 2 else RED)
        c.px(x, y + 3, RED)


def tent(c):
    """The circus tent: red and white stripes under a pointed roof, with a flag."""
    x1, x2, top, base = 196, 250, 64, 113
    c.polygon([(x1, 84), (223, top), (x2, 84)], RED, outline=WHITE)
    for i, x in enumerate(range(x1, x2, 6)):
        c.rect(x, 84, x + 5, base, RED if i % 2 else WHITE)
    c.line(x1, 84, x2, 84, WHITE)
    for x in range(x1 + 3, x2, 6):
        c.polygon([(x - 3, 84), (x + 3, 84), (x, 88)], WHITE)
    c.polygon([(216, base), (223, 94), (230, base)], BLACK)
    c.vline(223, 54, 64, WHITE)
    c.polygon([(224, 54), (231, 57), (224, 60)], CYAN)


def stall(c, lit=True):
    """The sweet stall: a striped awning over a lit window with the seller and candy floss."""
    wx1, wy1, wx2, wy2 = STALL_WINDOW
    for i, x in enumerate(range(252, 308, 7)):
        c.polygon([(x, 78), (x + 7, 78), (x + 7, 85), (x + 3, 88), (x, 85)],
                  RED if i % 2 == 0 else WHITE)
    c.hline(252, 307, 77, WHITE)
    c.rect(253, 89, 256, 118, WHITE)
    c.rect(298, 89, 301, 118, WHITE)
    c.rect(302, 89, 307, 118, RED)
    if not lit:
        return
    c.rect(wx1, wy1, wx2, wy2, CYAN)
    # The seller in a paper hat.
    c.ellipse(272, 100, 5, 4, WHITE)
    c.rect(268, 94, 276, 96, WHITE)
    c.px(270, 100, BLACK)
    c.px(274, 100, BLACK)
    c.rect(266, 106, 278, 118, RED)
    # Candy floss on sticks and the counter.
    for fx in (262, 286, 292):
        c.ellipse(fx, 103, 3, 3, WHITE)
        c.vline(fx, 106, 112, WHITE)
    c.rect(wx1, 113, wx2, 118, WHITE)
    c.hline(wx1, wx2, 113, BLACK)


def scene(wheel_frame=0, fireworks=0, stall_lit=True):
    """fireworks: how many of images 9-13 have appeared."""
    c = Canvas(320, 200, BLACK)
    for x, y in [(120, 22), (140, 60), (206, 48), (238, 70), (300, 60), (124, 90), (290, 100)]:
        star(c, x, y)
    for x, y in [(132, 40), (196, 30), (236, 90), (268, 52), (116, 70)]:
        c.px(x, y, WHITE)
    # The big wheel's stand.
    cx, cy = WHEEL_CENTRE
    wheel(c, wheel_frame)
    c.line(cx, cy, 156, 113, WHITE, 2)
    c.line(cx, cy, 188, 113, WHITE, 2)
    c.hline(150, 194, 113, WHITE)
    c.rect(164, 104, 180, 113, RED)
    c.frame(164, 104, 180, 113, WHITE)
    tent(c)
    # A string of coloured lights from the wheel to the tent and on to the stall.
    for (x1, y1), (x2, y2) in [((120, 74), (160, 64)), ((188, 64), (210, 76)),
                               ((236, 76), (252, 80))]:
        c.line(x1, y1, x2, y2, WHITE)
    for i, x in enumerate(range(122, 160, 6)):
        c.px(x, 74 - (x - 120) // 4 + 1, [RED, CYAN, WHITE][i % 3])
    # The lights' lamp post, just right of the clown's part of the sky.
    c.rect(113, 64, 114, 113, CYAN)
    c.rect(111 + 1, 58, 115, 63, WHITE)
    c.hline(110 + 2, 116, 57, CYAN)
    stall(c, stall_lit)
    if fireworks >= 1:
        burst(c, 203, 27, 10, RED)
    if fireworks >= 2:
        burst(c, 233, 29, 15, CYAN)
    if fireworks >= 3:
        burst(c, 279, 27, 22, RED, rays=16)
        burst(c, 279, 27, 11, WHITE, rays=8)
    if fireworks >= 4:
        sparks(c, SPARKS_12, 4, 1)
    if fireworks >= 5:
        sparks(c, SPARKS_13, 3, 2)
    track(c, TRAIN_ROW, 320)
    # The fairground in front of the track: a low fence and the ground.
    c.rect(0, 159, 319, 186, BLACK)
    c.hline(0, 319, 166, WHITE)
    c.hline(0, 319, 176, WHITE)
    for x in range(14, 308, 16):
        c.rect(x, 162, x + 2, 182, WHITE)
    c.rect(0, 183, 319, 186, CYAN)
    # Keep the clown's part of the sky plain, over the grass edge.
    c.rect(*HOP_REGION, BLACK)
    c.rect(12, 15, 111, 15, BLACK)
    grass(c, 12, 251, GRASS_ROW)
    return c


def grass(c, x1, x2, top):
    """The fairground's grass edge: a white line over four rows of cyan."""
    c.hline(x1, x2, top, WHITE)
    c.rect(x1, top + 1, x2, top + 4, CYAN)


def clown(airborne):
    """The clown on a pogo stick, 12 byte columns by 102 rows with one column and five rows of
    night around him. Airborne: legs straight, arms up, spring long; landed: knees bent,
    spring squeezed."""
    c = Canvas(CLOWN_COLUMNS * 4, CLOWN_HEIGHT, BLACK)
    m = CLOWN_MARGIN_ROWS
    cx = 24
    bottom = CLOWN_HEIGHT - m - 1  # the stick's foot
    squeeze = 0 if airborne else 8
    # The stick, its spring and the foot rests.
    foot_top = bottom - 22 + squeeze // 2
    c.rect(cx - 1, foot_top, cx + 1, bottom, WHITE)
    spring_top = foot_top - 14 + squeeze // 2
    for y in range(spring_top, foot_top, 3 if airborne else 2):
        c.hline(cx - 3, cx + 3, y, CYAN)
    pedal = foot_top
    c.rect(cx - 9, pedal, cx + 9, pedal + 1, WHITE)
    c.rect(cx - 1, m + 42 + squeeze, cx + 1, spring_top, WHITE)
    c.rect(cx - 7, m + 42 + squeeze, cx + 7, m + 43 + squeeze, WHITE)  # handle bar
    top = m + squeeze  # the clown comes down as the spring squeezes
    # Shoes on the pedals and legs up to the body.
    c.rect(cx - 12, pedal - 3, cx - 4, pedal - 1, RED)
    c.rect(cx + 4, pedal - 3, cx + 12, pedal - 1, RED)
    hip = top + 46
    if airborne:
        c.rect(cx - 8, hip, cx - 4, pedal - 4, CYAN)
        c.rect(cx + 4, hip, cx + 8, pedal - 4, CYAN)
    else:
        knee = (hip + pedal) // 2
        c.polygon([(cx - 8, hip), (cx - 4, hip), (cx - 10, knee), (cx - 6, pedal - 4),
                   (cx - 10, pedal - 4), (cx - 14, knee)], CYAN)
        c.polygon([(cx + 4, hip), (cx + 8, hip), (cx + 14, knee), (cx + 10, pedal - 4),
                   (cx + 6, pedal - 4), (cx + 10, knee)], CYAN)
    # Baggy suit with big buttons, a ruff and a face with a red nose under a pointed hat.
    c.polygon([(cx - 10, top + 22), (cx + 10, top + 22), (cx + 13, hip + 2), (cx - 13, hip + 2)],
              RED, outline=WHITE)
    for y in (top + 28, top + 35, top + 42):
        c.ellipse(cx, y, 2, 2, WHITE)
    c.ellipse(cx, top + 20, 10, 3, WHITE)
    for x in range(cx - 9, cx + 10, 3):
        c.px(x, top + 20, CYAN)
    c.ellipse(cx, top + 13, 7, 6, WHITE)
    c.px(cx - 3, top + 11, BLACK)
    c.px(cx + 3, top + 11, BLACK)
    c.rect(cx - 1, top + 13, cx + 1, top + 14, RED)
    c.hline(cx - 3, cx + 3, top + 16, RED)
    c.ellipse(cx - 7, top + 11, 2, 3, RED)
    c.ellipse(cx + 7, top + 11, 2, 3, RED)
    c.polygon([(cx - 6, top + 8), (cx, top), (cx + 6, top + 8)], CYAN, outline=WHITE)
    c.rect(cx - 1, top, cx + 1, top + 1, RED)
    # Arms: up and waving in the air, down on the handle bar when landed.
    if airborne:
        c.line(cx - 10, top + 24, cx - 18, top + 10, RED, 3)
        c.line(cx + 10, top + 24, cx + 18, top + 10, RED, 3)
        c.ellipse(cx - 18, top + 8, 2, 2, WHITE)
        c.ellipse(cx + 18, top + 8, 2, 2, WHITE)
    else:
        c.line(cx - 10, top + 24, cx - 8, top + 42, RED, 3)
        c.line(cx + 10, top + 24, cx + 8, top + 42, RED, 3)
        c.ellipse(cx - 7, top + 42, 2, 2, WHITE)
        c.ellipse(cx + 7, top + 42, 2, 2, WHITE)
    # Keep the margins plain night; landed, the bottom margin is the grass edge (rows 114-118
    # on the screen), which airborne frames never reach.
    c.rect(0, 0, c.width - 1, m - 1, BLACK)
    c.rect(0, c.height - m, c.width - 1, c.height - 1, BLACK)
    if not airborne:
        grass(c, 0, c.width - 1, c.height - m)
    c.rect(0, 0, 3, c.height - m - 1, BLACK)
    c.rect(c.width - 4, 0, c.width - 1, c.height - m - 1, BLACK)
    return c


def train():
    """The birthday train, facing left: an engine, a wagon with the cake and a wagon of
    presents and balloons; its last byte column is the track behind it."""
    w = TRAIN_COLUMNS * 4
    c = Canvas(w, TRAIN_HEIGHT, BLACK)
    track(c, 0, w)
    rail = RAIL_ROW - TRAIN_ROW

    def wheels(x1, x2, r=4):
        for x in range(x1, x2 + 1, 2 * r + 4):
            c.ellipse(x, rail - r - 1, r, r, BLACK, outline=WHITE)
            c.px(x, rail - r - 1, WHITE)

    # Engine: cow-catcher, boiler with a chimney, cab.
    c.polygon([(1, rail - 2), (6, rail - 8), (8, rail - 2)], WHITE)
    c.rect(6, rail - 20, 44, rail - 8, RED)
    c.frame(6, rail - 20, 44, rail - 8, WHITE)
    c.ellipse(6, rail - 14, 2, 5, WHITE)
    c.rect(12, rail - 30, 18, rail - 21, WHITE)
    c.rect(10, rail - 32, 20, rail - 30, WHITE)
    c.ellipse(18, rail - 36, 4, 3, CYAN)
    c.ellipse(26, rail - 37, 3, 2, CYAN)
    c.rect(26, rail - 24, 31, rail - 21, CYAN)
    c.rect(44, rail - 30, 66, rail - 8, CYAN)
    c.frame(44, rail - 30, 66, rail - 8, WHITE)
    c.rect(40, rail - 32, 70, rail - 30, RED)
    c.rect(49, rail - 26, 61, rail - 17, BLACK)
    c.ellipse(55, rail - 22, 3, 3, WHITE)  # the driver
    c.hline(6, 66, rail - 8, WHITE)
    wheels(14, 60, 5)
    # Couplings.
    c.hline(66, 74, rail - 9, WHITE)
    c.hline(138, 146, rail - 9, WHITE)
    # Wagon 1: the birthday cake.
    c.rect(74, rail - 14, 138, rail - 8, RED)
    c.frame(74, rail - 14, 138, rail - 8, WHITE)
    c.rect(86, rail - 24, 126, rail - 15, WHITE)
    c.rect(92, rail - 31, 120, rail - 24, RED)
    c.hline(86, 126, rail - 23, RED)
    c.hline(92, 120, rail - 31, WHITE)
    for x in range(95, 120, 6):
        c.vline(x, rail - 36, rail - 32, CYAN)
        c.px(x, rail - 37, WHITE)
    wheels(82, 130)
    # Wagon 2: presents and a bunch of balloons.
    c.rect(146, rail - 14, 210, rail - 8, CYAN)
    c.frame(146, rail - 14, 210, rail - 8, WHITE)
    present(c, 150, rail - 26, 170, rail - 15, RED, WHITE)
    present(c, 174, rail - 22, 188, rail - 15, WHITE, RED)
    for bx, by, col in [(196, rail - 30, RED), (204, rail - 34, WHITE), (200, rail - 24, CYAN)]:
        balloon(c, bx, by, 4, col, string_to=(200, rail - 15), shine=None, string=WHITE)
    wheels(154, 204)
    # The trailing column is the track alone.
    c.rect(w - 4, 0, w - 1, TRAIN_HEIGHT - 1, BLACK)
    track_column = Canvas(4, TRAIN_HEIGHT, BLACK)
    track(track_column, 0, 4)
    c.paste(track_column, w - 4, 0)
    return c


def background_sheet():
    s = Sheet("JB07", "the third scene's background: the birthday fair at night")
    s.add("fair.png", scene().crop(*PICTURE), "the fair at night, at (12, 15)")
    return s


def actors_sheet():
    s = Sheet("JB08", "the third scene's actors")
    s.add("train.png", train(), "the birthday train along row 119; track behind it")
    s.add("clown-landed.png", clown(False), "the clown landed on his pogo stick")
    s.add("clown-airborne.png", clown(True), "the clown in the air")
    for f in range(5):
        s.add(f"wheel-{f + 1}.png", scene(wheel_frame=f).crop(*WHEEL),
              f"the big wheel turning, frame {f + 1}, at (152, 15)")
    for n, rect in enumerate([FIREWORK_9, FIREWORK_10, FIREWORK_11, SPARKS_12, SPARKS_13]):
        s.add(f"fireworks-{n + 1}.png", scene(fireworks=n + 1).crop(*rect),
              f"fireworks, step {n + 1}, at ({rect[0]}, {rect[1]})")
    return s
