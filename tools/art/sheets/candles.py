"""JB11, the candles: "HAPPY BIRTHDAY" sparkling over a cake whose candles flicker, on black,
with the name lettered below in the scene letters."""

import math

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import candle
from artlib.lettering import GLYPHS, draw_centred, draw_text
from artlib.sheet import Sheet

GREETING_WIDTH, GREETING_HEIGHT = 248, 56  # at (36, 19): centred on the screen
CAKE_WIDTH, CAKE_HEIGHT = 152, 74  # at (84, 76), down to row 149 above the name
LETTER_WIDTH, LETTER_HEIGHT = 24, 32  # set 24 pixels apart from row 151


def greeting(frame):
    """The two lines of the greeting in white with a red shadow, and sparkles that twinkle in
    turn: each frame brightens a different third of them."""
    c = Canvas(GREETING_WIDTH, GREETING_HEIGHT, BLACK)
    cx = GREETING_WIDTH // 2
    draw_centred(c, cx, 1, "HAPPY", WHITE, 5, 4, gap=5, shadow=RED)
    draw_centred(c, cx, 33, "BIRTHDAY", WHITE, 4, 3, gap=4, shadow=RED)
    # Sparkles in the margins around the lettering, never over a letter.
    spots = [(8, 8), (40, 10), (20, 22), (6, 38), (18, 50), (44, 24), (206, 8), (240, 8),
             (224, 22), (240, 34), (228, 48), (206, 24)]
    for i, (x, y) in enumerate(spots):
        size = [3, 1, 2][(i + frame) % 3]
        colour = [WHITE, CYAN, RED][(i + frame) % 3]
        c.hline(x - size, x + size, y, colour)
        c.vline(x, y - size, y + size, colour)
        if size == 3:
            for dx, dy in [(-1, -1), (1, -1), (-1, 1), (1, 1)]:
                c.px(x + dx, y + dy, colour)
    return c


def cake(frame):
    """A two-tier cake on a plate with seven candles whose flames flicker over three frames."""
    c = Canvas(CAKE_WIDTH, CAKE_HEIGHT, BLACK)
    mid = CAKE_WIDTH // 2
    # Plate.
    c.ellipse(mid, 68, 66, 4, WHITE)
    c.ellipse(mid, 67, 62, 2, CYAN)
    # Bottom tier: red with white icing drips and a row of white dots.
    c.rect(mid - 56, 40, mid + 56, 66, RED)
    c.rect(mid - 56, 40, mid + 56, 43, WHITE)
    for x in range(mid - 54, mid + 54, 7):
        c.rect(x, 44, x + 2, 45 + (x * 7) % 5, WHITE)
    for x in range(mid - 50, mid + 52, 10):
        c.ellipse(x, 58, 2, 2, WHITE)
    # Top tier: white with red drips and hearts.
    c.rect(mid - 38, 22, mid + 38, 40, WHITE)
    c.rect(mid - 38, 22, mid + 38, 24, RED)
    for x in range(mid - 36, mid + 36, 6):
        c.rect(x, 25, x + 1, 26 + (x * 5) % 4, RED)
    for x in range(mid - 28, mid + 30, 14):
        c.pattern(x - 3, 30, [".#.#.", "#####", ".###.", "..#.."], {"#": RED})
    # Candles, flames flickering in turn.
    for i in range(7):
        x = mid - 33 + i * 11
        candle(c, x, 10, 12, [RED, CYAN][i % 2], frame + i, big=True)
        # A glow around each flame, in the frame where it burns brightest.
        if (frame + i) % 3 == 0:
            for a in range(8):
                dx = round(6 * math.cos(a * math.pi / 4))
                dy = round(6 * math.sin(a * math.pi / 4) / 1.2)
                c.px(x + 1 + dx, 5 + dy, WHITE if a % 2 else CYAN)
    return c


def scene_letter(ch):
    """A letter of the name: white with a red shadow on black, 24 x 32."""
    c = Canvas(LETTER_WIDTH, LETTER_HEIGHT, BLACK)
    draw_text(c, 1, 1, ch, WHITE, 4, 4, shadow=RED)
    return c


def candles_sheet():
    s = Sheet("JB11", "the candles: HAPPY BIRTHDAY over the cake, and the scene letters")
    for f in range(3):
        s.add(f"greeting-{f + 1}.png", greeting(f),
              f"HAPPY BIRTHDAY sparkling, frame {f + 1}, at (36, 19)")
        s.add(f"cake-{f + 1}.png", cake(f),
              f"the cake with flickering candles, frame {f + 1}, at (84, 76)")
    for ch in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        assert ch in GLYPHS
        s.add(f"letter-{ch}.png", scene_letter(ch), f"scene letter {ch}")
    return s
