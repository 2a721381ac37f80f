"""Whole screens of the show at its telling moments, played from the shipped sheets the way
the scene scripts draw them, for looking at the art in place. A sample recipient stands in for
the typed details. Each sheet is a list of images numbered from 1."""

import random

from artlib.canvas import BLACK, CYAN
from artlib.preview import Screen

SAMPLE_NAME = "SOPHIE"
SAMPLE_AGE = "10"


def framed(jb02):
    s = Screen()
    for n, (x, y) in zip(range(1, 5), [(0, 0), (0, 14), (0, 188), (308, 14)]):
        s.sprite(jb02[n], x // 4, y, clip=False)
    return s


def name_banner(jb02, name):
    """The lettered name strip: letters on a colour 1 band, centred, cut to x 12-307."""
    band = Screen()
    band.box(0, 0, 319, 20, CYAN)
    for i, ch in enumerate(name):
        band.put(jb02[ord(ch) - 55], 7 * i, 0)
    lettered = band.canvas.crop(0, 0, 28 * len(name), 17)
    band.box(0, 0, 319, 20, CYAN)
    band.canvas.paste(lettered, 160 - 14 * len(name), 0)
    return band.canvas.crop(12, 0, 307, 17)


def village(sheets, towing_until):
    jb02, jb03, jb04 = (sheets[n] for n in ("JB02", "JB03", "JB04"))
    s = framed(jb02)
    s.sprite(jb03[1], 3, 15)
    crossing_at = []
    w = jb03[2].width // 4
    k = 76
    while k >= 7 - w:
        for n in range(3):
            s.sprite(jb03[2 + n], k - n, 15)
        crossing_at.append(s.canvas.copy())
        k -= 3
    banner = name_banner(jb02, SAMPLE_NAME)
    w = jb04[2].width // 4
    k = 3 - w
    while k <= towing_until:
        for n in range(4):
            x = k + n
            s.sprite(jb04[1 + n], x, 23)
            if 3 <= x <= 75:
                s.put(banner, x, 39, left_skip=x - 3, width=1)
        k += 4
    return s, crossing_at


def second_scene(sheets):
    jb02, jb05, jb06 = (sheets[n] for n in ("JB02", "JB05", "JB06"))
    s = framed(jb02)
    s.sprite(jb05[1], 3, 15)
    s.box(98, 72, 107, 89, 3)
    places = {2: (27, 30), 3: (69, 79), 4: (27, 30), 5: (69, 79), 6: (59, 15), 7: (27, 30),
              8: (67, 15), 9: (27, 30)}
    for n in (2, 3, 4, 5, 7, 3, 6):
        s.sprite(jb06[n], *places[n])
    mover = 127
    waving = None
    for k in range(1, 15):
        for n in (4, 3, 7, 5):
            s.sprite(jb06[n], *places[n])
            for _ in range(2):
                s.sprite(jb06[1], mover, 127)
                mover -= 1
            if k == 12 and n == 4:
                waving = s.canvas.copy()
    for n in (9, 6, 8):
        s.sprite(jb06[n], *places[n])
    s.box(138, 49, 144, 53, 3)
    return s, waving


def third_scene(sheets, stop_at_draw=None):
    jb02, jb07, jb08 = (sheets[n] for n in ("JB02", "JB07", "JB08"))
    s = framed(jb02)
    s.sprite(jb07[1], 3, 15)
    rng = random.Random(1)
    mover, phase, col, direction = 97, -1, 8, 1
    draws = 0
    for k in range(1, 16):
        for n in (4, 5, 6, 7, 8):
            s.sprite(jb08[n], 38, 15)
            if phase < 0:
                if col < 3:
                    direction, phase = 1, 3
                elif col > 16:
                    direction, phase = -1, 3
                else:
                    direction = -1 if rng.random() > 0.5 else 1
                    if (col == 3 and direction == -1) or (col == 16 and direction == 1):
                        phase = 3
                    else:
                        phase = 3 if rng.random() > 0.5 else 1
            img = 2 if phase == 0 else 3
            col += direction
            lift = 1 if phase == 3 else phase
            row = 17 - 5 * lift
            rows = jb08[img].height
            top_skip = 0
            if row < 16:
                top_skip = 16 - row
                row = 16
                rows -= top_skip
            if row + rows > 119:
                rows = 119 - row
            width = jb08[img].width // 4 - col + 16 if col > 16 else 0
            s.sprite(jb08[img], col, row, top_skip=top_skip, width=width, rows=rows)
            phase -= 1
            for _ in range(2):
                s.sprite(jb08[1], mover, 119)
                mover -= 1
                draws += 1
            if stop_at_draw is not None and draws >= stop_at_draw:
                return s
    for n, (x, y) in zip(range(9, 14), [(192, 15), (216, 15), (252, 15), (252, 41),
                                         (252, 58)]):
        s.sprite(jb08[n], x // 4, y)
    s.box(257, 89, 297, 118, BLACK)
    return s


def baker_scene(sheets, stage):
    jb02, jb09, jb10 = (sheets[n] for n in ("JB02", "JB09", "JB10"))
    s = framed(jb02)
    s.sprite(jb09[1], 3, 15)
    s.sprite(jb09[2], 54, 15)
    s.sprite(jb09[3], 44, 15)
    if stage == "outside":
        return s
    s.sprite(jb10[1], 3, 15)
    tens, units = int(SAMPLE_AGE[0]), int(SAMPLE_AGE[1])
    s.sprite(jb10[tens + 5], 19, 108)
    s.sprite(jb10[units + 5], 23, 108)
    for k in range(1, 15):
        s.sprite(jb10[1], 3, 15, rows=90)
        s.sprite(jb10[2], 7, 64)
        if stage == "icing" and k == 7:
            return s
        s.sprite(jb10[3], 7, 64)
    s.sprite(jb10[4], 6, 15, width=22, rows=81)
    s.sprite(jb10[4], 28, 15, left_skip=22)
    return s


def candles_scene(sheets, frame=0):
    jb02, jb11 = (sheets[n] for n in ("JB02", "JB11"))
    s = framed(jb02)
    s.box(12, 15, 307, 186, BLACK)
    s.sprite(jb11[1], 9, 19)
    s.sprite(jb11[2], 21, 76)
    first = 40 - 3 * len(SAMPLE_NAME)
    for i, ch in enumerate(SAMPLE_NAME):
        s.put(jb11[ord(ch) - 58], first + 6 * i, 151)
    s.sprite(jb11[1 + 2 * frame], 9, 19)
    s.sprite(jb11[2 + 2 * frame], 21, 76)
    return s


def all_moments(sheets):
    jb01, jb02 = sheets["JB01"], sheets["JB02"]
    title = Screen()
    title.sprite(jb01[1], 3, 0, clip=False)
    form = framed(jb02)
    form.sprite(jb02[5], 4, 46)
    menu = Screen()
    menu.sprite(jb02[6], 0, 0, clip=False)
    menu_lit = Screen()
    menu_lit.sprite(jb02[6], 0, 0, clip=False)
    menu_lit.sprite(jb02[7], 0, 14, clip=False)
    towing, crossing = village(sheets, towing_until=40)
    crossing_screen = Screen()
    crossing_screen.canvas = crossing[12]
    second, waving = second_scene(sheets)
    waving_screen = Screen()
    waving_screen.canvas = waving
    return [
        ("0-title", title),
        ("0-details-form", form),
        ("0-menu", menu),
        ("0-menu-play-lit", menu_lit),
        ("1-village-crossing", crossing_screen),
        ("1-village-towing-name", towing),
        ("2-friends-arrive", waving_screen),
        ("2-birthday-cake-in-window", second),
        ("3-fair-train-and-clown", third_scene(sheets, stop_at_draw=90)),
        ("3-fair-fireworks-lights-out", third_scene(sheets)),
        ("4-baker-comes-out", baker_scene(sheets, "outside")),
        ("4-baker-icing-the-age", baker_scene(sheets, "icing")),
        ("4-cake-candles-lit", baker_scene(sheets, "final")),
        ("5-happy-birthday-name", candles_scene(sheets, 1)),
    ]
