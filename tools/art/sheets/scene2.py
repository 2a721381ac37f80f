"""JB05 and JB06, the second scene: evening at the birthday child's house. The hall light goes
on, the child comes to the window, the moon rises and the dog wags its tail; friends drive up
with a present while the child waves; at last the child holds out the birthday cake and
fireworks go up.

Everything is drawn on the screen's own coordinates and the images are cut from the whole
scene in each of its states, so that every image fits its place exactly."""

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import present, star
from artlib.sheet import Sheet

PICTURE = (12, 15, 307, 186)
WINDOW = (108, 30, 155, 67)  # images 2, 4, 7, 9
HALL_LIGHT = (98, 72, 107, 89)  # the white box painted before image 2
CAKE = (138, 49, 144, 53)  # the small white box painted at the very end
DOG = (276, 79, 307, 126)  # images 3 and 5
MOON = (236, 15, 267, 38)  # image 6
FIREWORKS = (268, 15, 307, 54)  # image 8
CAR_ROW = 127
CAR_COLUMNS = 26  # the car and one byte column of road behind it
CAR_HEIGHT = 40
KERB_ROW = 132


def road_band(c, top, width):
    """The rows the car drives along, the same in every column: pavement, kerb, road."""
    kerb = top + KERB_ROW - CAR_ROW
    c.rect(0, top, width - 1, kerb - 1, CYAN)
    c.hline(0, width - 1, kerb, WHITE)
    c.rect(0, kerb + 1, width - 1, top + CAR_HEIGHT - 1, BLACK)


def child(c, x, y, pose):
    """The birthday child from the waist up, in a party hat, its top-left near (x, y). pose:
    'down' (arms down), 'wave' (right arm up), or 'cake' (holding the cake out to the right,
    where the program paints the cake's white body)."""
    cx = x + 11
    c.polygon([(cx - 6, y + 9), (cx, y), (cx + 6, y + 9)], RED, outline=WHITE)
    c.rect(cx - 1, y - 1, cx + 1, y, WHITE)
    c.ellipse(cx, y + 14, 7, 6, WHITE)
    c.px(cx - 3, y + 12, BLACK)
    c.px(cx + 3, y + 12, BLACK)
    c.rect(cx - 6, y + 15, cx - 5, y + 16, RED)
    c.rect(cx + 5, y + 15, cx + 6, y + 16, RED)
    c.arc(cx, y + 15, 3, 2, 20, 160, BLACK)
    c.rect(cx - 9, y + 21, cx + 9, y + 36, RED)
    c.rect(cx - 2, y + 21, cx + 2, y + 23, WHITE)
    for by in (y + 27, y + 32):
        c.px(cx, by, WHITE)
    if pose == "cake":
        cx1, cy1, cx2, cy2 = CAKE
        c.line(cx + 9, y + 23, cx1, cy2 + 1, RED, 3)
        c.line(cx - 9, y + 23, cx - 4, y + 30, RED, 3)
        c.line(cx - 4, y + 30, cx1 - 1, cy2 + 2, RED, 3)
        # The plate under the cake, and a lit candle on top of it.
        c.hline(cx1 - 2, cx2 + 2, cy2 + 1, WHITE)
        c.rect(cx1 + 3, cy1 - 4, cx1 + 3, cy1 - 1, RED)
        c.pattern(cx1 + 2, cy1 - 7, [".#.", "#R#", ".#."], {"#": WHITE, "R": RED})
    elif pose == "wave":
        c.line(cx + 9, y + 23, cx + 15, y + 9, RED, 3)
        c.rect(cx + 14, y + 5, cx + 17, y + 8, WHITE)
        c.line(cx - 9, y + 23, cx - 12, y + 36, RED, 3)
    else:
        c.line(cx + 9, y + 23, cx + 12, y + 36, RED, 3)
        c.line(cx - 9, y + 23, cx - 12, y + 36, RED, 3)


def window(c, state):
    """The upstairs window: 0 dark, 2 lit with the child, 4 waving, 7 arm down again, 9 the
    child holding out the cake (its white body is the box the program paints last)."""
    x1, y1, x2, y2 = WINDOW
    c.rect(x1, y1, x2, y2, WHITE)
    inner = (x1 + 3, y1 + 3, x2 - 3, y2 - 3)
    c.rect(*inner, BLACK if state == 0 else CYAN)
    if state:
        # Curtains drawn back to both sides.
        c.polygon([(inner[0], inner[1]), (inner[0] + 6, inner[1]), (inner[0] + 2, inner[3]),
                   (inner[0], inner[3])], RED)
        c.polygon([(inner[2], inner[1]), (inner[2] - 6, inner[1]), (inner[2] - 2, inner[3]),
                   (inner[2], inner[3])], RED)
        pose = {2: "down", 4: "wave", 7: "down", 9: "cake"}[state]
        child(c, x1 + 7, y1 + 3, pose)
    c.hline(x1 - 2, x2 + 2, y2 + 1, WHITE)


def dog(c, frame):
    """A little dog sitting on the pavement by the gate, its tail up (frame 3) or down (5)."""
    x, base = DOG[0] + 4, DOG[3]
    c.ellipse(x + 12, base - 8, 9, 7, WHITE, outline=BLACK)
    c.rect(x + 3, base - 4, x + 21, base, WHITE)
    c.frame(x + 3, base - 4, x + 21, base, BLACK)
    c.rect(x + 4, base - 5, x + 20, base - 1, WHITE)
    c.ellipse(x + 6, base - 19, 6, 5, WHITE, outline=BLACK)
    c.rect(x - 1, base - 19, x + 2, base - 16, WHITE)
    c.px(x - 2, base - 18, BLACK)
    c.px(x + 5, base - 20, BLACK)
    c.polygon([(x + 8, base - 25), (x + 12, base - 22), (x + 9, base - 16)], BLACK)
    c.rect(x + 4, base - 13, x + 9, base - 11, RED)
    c.vline(x + 10, base - 4, base, BLACK)
    if frame == 3:
        c.line(x + 20, base - 10, x + 26, base - 20, WHITE, 2)
    else:
        c.line(x + 20, base - 8, x + 27, base - 6, WHITE, 2)


def moon(c):
    x1, y1, x2, y2 = MOON
    c.ellipse(x1 + 16, y1 + 12, 10, 9, WHITE)
    c.ellipse(x1 + 21, y1 + 9, 8, 8, BLACK)
    star(c, x1 + 4, y1 + 20, WHITE)


def fireworks(c):
    x1, y1, x2, y2 = FIREWORKS
    for cx, cy, r, col in [(x1 + 18, y1 + 16, 13, RED), (x1 + 30, y1 + 30, 8, WHITE)]:
        for a in range(12):
            dx = [0, 5, 9, 10, 9, 5, 0, -5, -9, -10, -9, -5][a]
            dy = [-10, -9, -5, 0, 5, 9, 10, 9, 5, 0, -5, -9][a]
            c.line(cx + dx * r // 20, cy + dy * r // 24, cx + dx * r // 10, cy + dy * r // 12,
                   col)
            c.px(cx + dx * r // 10 + (1 if dx > 0 else -1 if dx < 0 else 0), cy + dy * r // 12,
                 WHITE)
        c.px(cx, cy, WHITE)


def house(c):
    # Roof running off the top of the picture, with its eaves.
    c.rect(52, 15, 212, 25, CYAN)
    for y in range(17, 25, 3):
        c.hline(52, 212, y, BLACK)
    for x in range(56, 212, 8):
        c.vline(x + (4 if (x // 8) % 2 else 0), 15, 24, BLACK)
    c.rect(48, 26, 216, 27, WHITE)
    # Brick walls.
    c.rect(58, 28, 206, 126, RED)
    for y in range(31, 126, 5):
        c.hline(58, 206, y, BLACK)
        for x in range(58 + (y // 5 % 2) * 5, 206, 10):
            c.vline(x, y - 4, y - 1, BLACK)
    c.hline(58, 206, 69, WHITE)
    # Dark windows upstairs, beside the child's window.
    for x1 in (68, 168):
        c.rect(x1, 30, x1 + 28, 67, WHITE)
        c.rect(x1 + 3, 33, x1 + 25, 64, BLACK)
        c.vline(x1 + 14, 30, 67, WHITE)
        c.hline(x1 + 3, x1 + 25, 48, WHITE)
        c.hline(x1 - 2, x1 + 30, 68, WHITE)
    # Downstairs: the narrow hall window (its pane is the box the program lights), the front
    # door, and the living-room window.
    hx1, hy1, hx2, hy2 = HALL_LIGHT
    c.rect(hx1 - 2, hy1 - 2, hx2 + 2, hy2 + 2, WHITE)
    c.rect(hx1, hy1, hx2, hy2, BLACK)
    c.rect(112, 76, 134, 126, WHITE)
    c.rect(114, 78, 132, 126, CYAN)
    c.frame(117, 82, 129, 96, BLACK)
    c.frame(117, 102, 129, 120, BLACK)
    c.rect(129, 104, 130, 106, BLACK)
    c.rect(150, 80, 196, 112, WHITE)
    c.rect(153, 83, 193, 109, BLACK)
    c.vline(173, 80, 112, WHITE)
    c.hline(148, 198, 113, WHITE)
    c.rect(68, 80, 90, 112, WHITE)
    c.rect(71, 83, 87, 109, BLACK)
    c.hline(66, 92, 113, WHITE)
    # Balloons tied by the door.
    for bx, by, col in [(104, 100, CYAN), (142, 98, WHITE)]:
        c.ellipse(bx, by, 5, 5, col, outline=BLACK)
        c.line(bx, by + 6, bx + (4 if bx < 120 else -4), by + 20, WHITE)


def scene(hall=False, window_state=0, dog_frame=3, moon_up=False, fireworks_up=False):
    c = Canvas(320, 200, BLACK)
    # Night sky with a few stars.
    for x, y in [(24, 24), (40, 44), (230, 50), (256, 70), (300, 90), (228, 100), (20, 80),
                 (290, 62), (246, 30)]:
        star(c, x, y)
    for x, y in [(30, 60), (222, 76), (270, 104), (214, 34), (300, 40)]:
        c.px(x, y, WHITE)
    house(c)
    # A tree and a garden fence at the sides.
    c.rect(30, 90, 35, 126, WHITE)
    for cx, cy, r in [(32, 78, 14), (22, 90, 10), (42, 90, 10)]:
        c.ellipse(cx, cy, r, r - 2, CYAN, outline=WHITE)
    c.rect(216, 104, 275, 105, WHITE)
    c.rect(216, 114, 275, 115, WHITE)
    for x in range(218, 276, 8):
        c.rect(x, 100, x + 3, 126, WHITE)
        c.polygon([(x, 100), (x + 1, 98), (x + 3, 100)], WHITE)
    if hall:
        c.rect(*HALL_LIGHT, WHITE)
    window(c, window_state)
    dog(c, dog_frame)
    if moon_up:
        moon(c)
    if fireworks_up:
        fireworks(c)
    # The street: the car's band, then the road down to the picture's bottom edge.
    road_band(c, CAR_ROW, 320)
    c.rect(0, CAR_ROW + CAR_HEIGHT, 319, 186, BLACK)
    for x in range(16, 308, 28):
        c.rect(x, 172, x + 13, 173, WHITE)
    c.rect(0, 183, 319, 186, CYAN)
    c.hline(0, 319, 182, WHITE)
    return c


def car():
    """The friends' car, facing left, with a present on the roof rack; its last byte column
    is the road band it drives along."""
    w = CAR_COLUMNS * 4
    c = Canvas(w, CAR_HEIGHT, BLACK)
    road_band(c, 0, w)
    base = CAR_HEIGHT - 4  # wheels touch the road here
    # Body and cabin.
    c.polygon([(2, base - 6), (6, base - 14), (28, base - 15), (38, base - 25), (74, base - 25),
               (86, base - 15), (97, base - 13), (98, base - 4), (2, base - 4)], RED,
              outline=WHITE)
    c.polygon([(32, base - 15), (40, base - 23), (54, base - 23), (54, base - 15)], CYAN,
              outline=WHITE)
    c.polygon([(58, base - 15), (58, base - 23), (72, base - 23), (80, base - 15)], CYAN,
              outline=WHITE)
    # Friends inside: two heads in party hats.
    for hx in (46, 66):
        c.ellipse(hx, base - 18, 3, 3, WHITE)
        c.polygon([(hx - 2, base - 21), (hx, base - 25), (hx + 2, base - 21)], RED)
    c.hline(6, 96, base - 10, WHITE)
    c.rect(2, base - 9, 6, base - 7, WHITE)  # headlight
    c.rect(95, base - 11, 98, base - 9, RED)
    # Present on the roof rack.
    present(c, 46, base - 32, 66, base - 27, WHITE, RED)
    c.hline(42, 70, base - 26, WHITE)
    # Wheels.
    for wx in (22, 80):
        c.ellipse(wx, base - 3, 7, 6, BLACK, outline=WHITE)
        c.ellipse(wx, base - 3, 2, 2, WHITE)
    return c


def crop(c, rect):
    return c.crop(*rect)


def background_sheet():
    s = Sheet("JB05", "the second scene's background: the birthday child's house at night")
    s.add("house.png", crop(scene(), PICTURE), "the house at night, at (12, 15)")
    return s


def actors_sheet():
    s = Sheet("JB06", "the second scene's actors")
    s.add("car.png", car(), "the friends' car driving in along row 127; road behind it")
    s.add("window-child.png", crop(scene(hall=True, window_state=2), WINDOW),
          "the lit window with the child, at (108, 30)")
    s.add("dog-tail-up.png", crop(scene(dog_frame=3), DOG), "the dog, tail up, at (276, 79)")
    s.add("window-wave.png", crop(scene(window_state=4), WINDOW), "the child waving")
    s.add("dog-tail-down.png", crop(scene(dog_frame=5), DOG), "the dog, tail down")
    s.add("moon.png", crop(scene(moon_up=True), MOON), "the moon, at (236, 15)")
    s.add("window-arm-down.png", crop(scene(window_state=7), WINDOW), "the child, arm down")
    s.add("fireworks.png", crop(scene(fireworks_up=True), FIREWORKS),
          "fireworks at the very end, at (268, 15)")
    s.add("window-cake.png", crop(scene(window_state=9), WINDOW),
          "the child holding out the cake (its white body is the box painted last)")
    return s
