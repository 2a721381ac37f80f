"""JB09 and JB10, the baker: the bakery from the street (the door opens, the baker comes out),
then inside, the baker icing a big birthday cake that carries the age; at the end the candles
are lit and the baker cheers under a birthday banner.

Drawn on the screen's own coordinates; the images are cut from the whole scene in each state."""

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import balloon, candle
from artlib.lettering import draw_centred, draw_text
from artlib.sheet import Sheet

PICTURE = (12, 15, 307, 186)
DOOR = (216, 62, 259, 150)
DOOR_IMAGE = (216, 15, 263, 150)  # JB09 image 2
BAKER_OUT_IMAGE = (176, 15, 263, 150)  # JB09 image 3
ICING_IMAGE = (28, 64, 123, 104)  # JB10 images 2 and 3; rows 96-104 never change
FINAL_IMAGE = (24, 15, 307, 95)  # JB10 image 4
DIGIT_WIDTH, DIGIT_HEIGHT = 16, 23
CAKE_FRONT = (60, 104, 128, 137)  # the bottom tier, white where the digits go


def chef(c, x, y, pose):
    """The baker, head to toe, about 40 x 120 pixels with his top-left near (x, y). pose:
    'stand', 'wave', 'cheer' (both arms up), or 'ice' (the right arm is drawn separately)."""
    cx = x + 20
    # Tall chef's hat.
    c.rect(cx - 8, y + 8, cx + 8, y + 20, WHITE)
    for dx, r in [(-7, 6), (0, 7), (7, 6)]:
        c.ellipse(cx + dx, y + 7, r, 6, WHITE, outline=BLACK)
    c.rect(cx - 7, y + 6, cx + 7, y + 12, WHITE)
    c.frame(cx - 8, y + 13, cx + 8, y + 20, BLACK)
    # Face with rosy cheeks and a moustache.
    c.ellipse(cx, y + 29, 9, 8, WHITE, outline=BLACK)
    c.px(cx - 3, y + 27, BLACK)
    c.px(cx + 3, y + 27, BLACK)
    c.rect(cx - 7, y + 30, cx - 5, y + 31, RED)
    c.rect(cx + 5, y + 30, cx + 7, y + 31, RED)
    c.polygon([(cx - 5, y + 32), (cx, y + 30), (cx + 5, y + 32), (cx, y + 33)], BLACK)
    c.hline(cx - 2, cx + 2, y + 35, RED)
    # White jacket with two rows of buttons and a red neckerchief.
    c.rect(cx - 14, y + 40, cx + 14, y + 82, WHITE)
    c.frame(cx - 14, y + 40, cx + 14, y + 82, BLACK)
    c.polygon([(cx - 6, y + 38), (cx + 6, y + 38), (cx, y + 45)], RED)
    for by in range(y + 50, y + 80, 8):
        c.px(cx - 4, by, BLACK)
        c.px(cx + 4, by, BLACK)
    # Apron, trousers and shoes.
    c.rect(cx - 12, y + 70, cx + 12, y + 96, WHITE)
    c.frame(cx - 12, y + 70, cx + 12, y + 96, BLACK)
    c.hline(cx - 14, cx + 14, y + 70, RED)
    c.rect(cx - 11, y + 97, cx - 2, y + 114, BLACK)
    c.rect(cx + 2, y + 97, cx + 11, y + 114, BLACK)
    c.vline(cx - 2, y + 97, y + 114, WHITE)
    c.rect(cx - 13, y + 115, cx - 1, y + 118, RED)
    c.rect(cx + 1, y + 115, cx + 13, y + 118, RED)
    # Arms.
    sleeve = WHITE
    if pose in ("stand", "wave"):
        c.rect(cx - 20, y + 42, cx - 15, y + 72, sleeve)
        c.frame(cx - 20, y + 42, cx - 15, y + 72, BLACK)
        c.ellipse(cx - 17, y + 75, 3, 3, WHITE, outline=BLACK)
    if pose == "stand":
        c.rect(cx + 15, y + 42, cx + 20, y + 72, sleeve)
        c.frame(cx + 15, y + 42, cx + 20, y + 72, BLACK)
        c.ellipse(cx + 17, y + 75, 3, 3, WHITE, outline=BLACK)
    if pose == "wave":
        c.polygon([(cx + 14, y + 42), (cx + 27, y + 20), (cx + 32, y + 23), (cx + 19, y + 48)],
                  sleeve, outline=BLACK)
        c.ellipse(cx + 30, y + 17, 4, 4, WHITE, outline=BLACK)
    if pose == "ice":
        c.rect(cx - 20, y + 42, cx - 15, y + 72, sleeve)
        c.frame(cx - 20, y + 42, cx - 15, y + 72, BLACK)
        c.ellipse(cx - 17, y + 75, 3, 3, WHITE, outline=BLACK)


def icing_arm(c, shoulder, hand_x):
    """The baker's right arm reaching out with a piping bag over the top of the cake."""
    sx, sy = shoulder
    hy = 74
    c.polygon([(sx, sy), (hand_x - 4, hy - 3), (hand_x - 2, hy + 3), (sx, sy + 7)], WHITE,
              outline=BLACK)
    c.ellipse(hand_x, hy, 3, 3, WHITE, outline=BLACK)
    c.polygon([(hand_x - 5, hy - 2), (hand_x + 5, hy - 2), (hand_x + 1, hy + 11),
               (hand_x, hy + 11)], CYAN, outline=BLACK)
    c.vline(hand_x, hy + 12, hy + 13, WHITE)


def bakery(door_open=False, baker_out=False):
    """The bakery from the street: JB09."""
    c = Canvas(320, 200, CYAN)
    # Facade.
    c.rect(12, 22, 307, 150, WHITE)
    c.rect(12, 22, 307, 24, RED)
    for y in range(28, 150, 6):
        c.hline(12, 307, y, CYAN)
    # Sign board with the shop's name.
    c.rect(40, 28, 200, 50, BLACK)
    c.frame(40, 28, 200, 50, RED)
    draw_centred(c, 120, 32, "BAKERY", WHITE, 3, 2, gap=4, bold=True)
    # A loaf on the sign's right.
    c.ellipse(232, 40, 16, 8, RED, outline=BLACK)
    for x in (224, 232, 240):
        c.line(x - 2, 44, x + 2, 36, WHITE)
    # Striped awning over the window.
    for i, x in enumerate(range(20, 204, 8)):
        c.polygon([(x, 52), (x + 8, 52), (x + 8, 62), (x + 4, 66), (x, 62)],
                  RED if i % 2 == 0 else WHITE, outline=BLACK)
    c.hline(20, 203, 52, BLACK)
    # The shop window with cakes and bread on display.
    c.rect(24, 68, 198, 140, BLACK)
    c.frame(22, 66, 200, 142, RED)
    c.rect(24, 126, 198, 128, WHITE)
    c.rect(24, 104, 198, 105, WHITE)
    # Top shelf: loaves and rolls.
    for x in range(32, 196, 22):
        c.ellipse(x + 8, 98, 9, 5, RED, outline=WHITE)
        c.line(x + 4, 100, x + 8, 95, WHITE)
        c.line(x + 9, 100, x + 13, 95, WHITE)
    # Bottom shelf: a tall cake on a stand, and pies.
    c.rect(104, 120, 126, 125, WHITE)
    c.rect(108, 108, 122, 119, RED)
    c.rect(111, 100, 119, 107, WHITE)
    c.hline(108, 122, 108, WHITE)
    c.vline(115, 95, 99, RED)
    for x in (40, 70, 150, 176):
        c.ellipse(x, 121, 10, 4, WHITE, outline=RED)
        c.hline(x - 6, x + 6, 120, RED)
    # Door: red with a glass pane and a sign.
    x1, y1, x2, y2 = DOOR
    c.rect(x1 - 2, y1 - 2, x2 + 2, y2, BLACK)
    if door_open:
        c.rect(x1, y1, x2, y2, BLACK)
        # Inside the shop: a counter and a warm light.
        c.rect(x1 + 2, y1 + 50, x2, y1 + 56, RED)
        c.rect(x1 + 2, y1 + 57, x2, y2, WHITE)
        c.vline(x1 + 2, y1 + 57, y2, BLACK)
        c.ellipse(x1 + 22, y1 + 8, 4, 3, WHITE)
        c.vline(x1 + 22, y1, y1 + 5, WHITE)
        # The door leaf swung in against the frame.
        c.polygon([(x2 - 6, y1), (x2, y1 - 1), (x2, y2), (x2 - 6, y2 - 4)], RED, outline=BLACK)
    else:
        c.rect(x1, y1, x2, y2, RED)
        c.rect(x1 + 6, y1 + 6, x2 - 6, y1 + 40, CYAN)
        c.frame(x1 + 6, y1 + 6, x2 - 6, y1 + 40, BLACK)
        c.rect(x1 + 9, y1 + 14, x2 - 9, y1 + 24, WHITE)
        draw_text(c, x1 + 10, y1 + 16, "OPEN", RED, 1, 1, gap=1)
        c.rect(x2 - 8, y1 + 52, x2 - 5, y1 + 55, WHITE)
    c.rect(x1 - 6, y2 + 1, x2 + 6, y2 + 4, WHITE)
    # A flower box and a bench on the right.
    c.rect(270, 110, 300, 150, RED)
    c.frame(270, 110, 300, 150, BLACK)
    for x in range(273, 300, 6):
        c.ellipse(x, 106, 3, 3, WHITE, outline=RED)
    # Pavement.
    c.rect(12, 151, 307, 186, WHITE)
    c.hline(12, 307, 151, BLACK)
    for y in (162, 176):
        c.hline(12, 307, y, CYAN)
    for x in range(20, 308, 24):
        c.vline(x, 152, 161, CYAN)
        c.vline(x + 12, 163, 175, CYAN)
        c.vline(x, 177, 186, CYAN)
    if baker_out:
        chef(c, 178, 31, "wave")
    return c


def kitchen(icing_frame=0, final=False):
    """Inside the bakery: JB10. icing_frame 0-2 moves the piping bag along the cake."""
    c = Canvas(320, 200, CYAN)
    # Back wall with tiles, shelves of bread and an oven on the right.
    c.rect(12, 15, 307, 140, WHITE)
    for y in range(24, 140, 10):
        c.hline(12, 307, y, CYAN)
    for y in range(15, 140, 10):
        for x in range(12 + (y // 10 % 2) * 10, 308, 20):
            c.vline(x, y, y + 9, CYAN)
    c.rect(196, 56, 300, 140, RED)
    c.frame(196, 56, 300, 140, BLACK)
    for y in range(60, 140, 6):
        c.hline(197, 299, y, BLACK)
        for x in range(198 + (y // 6 % 2) * 6, 300, 12):
            c.vline(x, y, y + 5, BLACK)
    c.ellipse(248, 104, 30, 22, BLACK, outline=WHITE)
    c.rect(218, 104, 278, 126, BLACK)
    c.hline(218, 278, 126, WHITE)
    for x in range(226, 274, 8):
        c.polygon([(x, 126), (x + 4, 116), (x + 8, 126)], RED)
        c.polygon([(x + 2, 126), (x + 4, 120), (x + 6, 126)], WHITE)
    for sy in (40, 62):
        c.rect(130, sy, 186, sy + 2, RED)
        for x in range(134, 184, 16):
            c.ellipse(x + 6, sy - 4, 7, 4, RED, outline=BLACK)
            c.line(x + 3, sy - 2, x + 7, sy - 7, WHITE)
    # The floor.
    c.rect(12, 141, 307, 186, BLACK)
    for y in range(141, 187, 10):
        for x in range(12 + (y // 10 % 2) * 16, 308, 32):
            c.rect(x, y, x + 15, min(y + 9, 186), WHITE)
    c.hline(12, 307, 140, BLACK)
    # The table and the birthday cake on it.
    c.rect(50, 138, 150, 142, RED)
    c.frame(50, 138, 150, 142, BLACK)
    c.rect(56, 143, 60, 186, RED)
    c.rect(140, 143, 144, 186, RED)
    fx1, fy1, fx2, fy2 = CAKE_FRONT
    c.rect(fx1, fy1, fx2, fy2, WHITE)
    c.frame(fx1, fy1, fx2, fy2, BLACK)
    for x in range(fx1 + 1, fx2, 6):
        c.ellipse(x + 3, fy1 + 1, 3, 2, RED)
        c.ellipse(x + 3, fy2 - 1, 3, 2, RED)
    c.rect(fx1 + 1, fy1, fx2 - 1, fy1, RED)
    c.rect(74, 86, 114, 103, RED)
    c.frame(74, 86, 114, 103, BLACK)
    c.rect(75, 87, 113, 89, WHITE)
    for x in range(77, 113, 5):
        c.rect(x, 90, x + 1, 91 + x % 3, WHITE)
    if final:
        for i, x in enumerate(range(79, 112, 7)):
            candle(c, x, 77, 9, [RED, CYAN][i % 2], i)
    # The baker behind the table, on the left.
    # At the end he waves with the arm that iced the cake; the other arm hangs as before,
    # because the final picture leaves his lower half as it was.
    if final:
        chef(c, 14, 30, "wave")
    else:
        chef(c, 14, 30, "ice")
        icing_arm(c, (48, 72), [80, 94, 108][icing_frame])
    if final:
        # A birthday banner and balloons over the oven and the shelves.
        c.line(124, 20, 300, 20, BLACK)
        for i, x in enumerate(range(128, 296, 12)):
            c.polygon([(x, 20), (x + 10, 20), (x + 5, 29)], [RED, CYAN][i % 2], outline=BLACK)
        c.rect(136, 78, 184, 94, RED)
        c.frame(136, 78, 184, 94, BLACK)
        draw_centred(c, 160, 82, "PARTY", WHITE, 1, 1, gap=2, bold=True)
        for bx, by, col in [(206, 40, RED), (222, 34, CYAN), (238, 42, RED)]:
            balloon(c, bx, by, 7, col, string_to=(222, 60))
    return c


def digit(d):
    """A digit of the age: red on the cake's white, 16 x 23."""
    c = Canvas(DIGIT_WIDTH, DIGIT_HEIGHT, WHITE)
    # Two pixels of icing either side keep a tens and a units digit apart.
    draw_text(c, 2, 1, str(d), RED, 2, 3, bold=True)
    draw_text(c, 3, 1, str(d), RED, 2, 3, bold=True)
    return c


def bakery_sheet():
    s = Sheet("JB09", "the bakery: the door opens and the baker comes out")
    s.add("bakery.png", bakery().crop(*PICTURE), "the bakery from the street, at (12, 15)")
    s.add("door-open.png", bakery(door_open=True).crop(*DOOR_IMAGE),
          "the door open, at (216, 15)")
    s.add("baker-out.png", bakery(door_open=True, baker_out=True).crop(*BAKER_OUT_IMAGE),
          "the baker come out, at (176, 15)")
    return s


def cake_sheet():
    s = Sheet("JB10", "the baker and the birthday cake")
    s.add("kitchen.png", kitchen().crop(*PICTURE), "the baker icing the cake, at (12, 15)")
    s.add("icing-2.png", kitchen(icing_frame=1).crop(*ICING_IMAGE),
          "the piping bag further along, at (28, 64)")
    s.add("icing-3.png", kitchen(icing_frame=2).crop(*ICING_IMAGE),
          "the piping bag at the far end, at (28, 64)")
    s.add("final.png", kitchen(final=True).crop(*FINAL_IMAGE),
          "candles lit and the baker waving, at (24, 15)")
    for d in range(10):
        s.add(f"digit-{d}.png", digit(d), f"the age digit {d}, on the cake's white")
    return s
