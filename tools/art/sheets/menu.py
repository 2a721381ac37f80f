"""JB02: the show frame, the details form, the main menu with its lit entries, and the letters
of the name banner."""

from artlib.canvas import BLACK, CYAN, RED, WHITE, Canvas
from artlib.figures import balloon, present
from artlib.frame import frame_pieces, whole_frame
from artlib.lettering import GLYPHS, draw_centred, draw_text, text_width
from artlib.sheet import Sheet

# Letters at least 8 rows high for the small lettering: the middle pattern row twice.
SMALL_ROWS = [1, 1, 1, 2, 1, 1, 1]

FORM_X, FORM_Y = 16, 46
FORM_WIDTH, FORM_HEIGHT = 280, 106
SCREEN_MIDDLE = 160 - FORM_X  # the form's column under the screen's centre
# The typed name (text row 7, columns 9-19) and age (row 9, columns 9-11), on the screen.
NAME_CELLS = (64, 48, 159, 55)
AGE_CELLS = (64, 64, 95, 71)

# Menu entries: a round button at x 36-63 and a label to its right, one entry every 44 rows.
# The lit images start at (0, 14), (36, 49) and (8, 106), so each button lies right of and
# below its image's corner.
BUTTON_X1, BUTTON_X2 = 36, 63
ENTRY_TOPS = [20, 64, 108, 152]
ENTRY_HEIGHT = 26
ENTRIES = [("1", "PLAY THE GREETING"), ("2", "PRINT"), ("3", "MAKE A GREETING DISK"),
           ("E", "END")]
LIT_CORNERS = [(0, 14), (36, 49), (8, 106)]

BANNER_LETTER_WIDTH, BANNER_LETTER_HEIGHT = 28, 18


def details_form():
    """The form as it lands on the screen at (16, 46): labels left of x 64, the typing cells
    black, a picture and the instructions to the right and below."""
    c = Canvas(FORM_WIDTH, FORM_HEIGHT, BLACK)

    def at(x, y):
        return x - FORM_X, y - FORM_Y

    # Labels, right-aligned against the fields, with a pointer to each.
    for label, (x1, y1, x2, y2) in [("NAME", NAME_CELLS), ("AGE", AGE_CELLS)]:
        w = text_width(label, 1, 2, bold=True)
        lx, ly = at(x1 - 8 - w, y1)
        draw_text(c, lx, ly, label, CYAN, 1, SMALL_ROWS, gap=2, bold=True)
        px, py = at(x1 - 5, y1 + 1)
        c.pattern(px, py, ["#...", "##..", "###.", "##..", "#..."], {"#": WHITE})
        # A dotted line under the cells where the answer goes.
        ux1, uy = at(x1, y2 + 2)
        ux2, _ = at(x2, y2 + 2)
        for x in range(ux1, ux2 + 1, 2):
            c.px(x, uy, WHITE)
    # A present and balloons to the right of the fields.
    ox, oy = at(200, 46)
    present(c, ox + 8, oy + 14, ox + 44, oy + 34, RED, WHITE)
    balloon(c, ox + 62, oy + 9, 7, CYAN, string_to=(ox + 50, oy + 34), string=WHITE)
    balloon(c, ox + 80, oy + 14, 7, RED, string_to=(ox + 52, oy + 34), string=WHITE)
    # The question and what to do, across the bottom of the form.
    c.hline(12, 2 * SCREEN_MIDDLE - 12, 40, RED)
    for y, words, colour in [(46, "WHO IS HAVING A BIRTHDAY?", WHITE),
                             (60, "TYPE THE NAME AND THE AGE", CYAN),
                             (72, "PRESS ENTER AFTER EACH", CYAN)]:
        draw_centred(c, SCREEN_MIDDLE, y, words, colour, 1, SMALL_ROWS, gap=2, bold=True)
    # Party bunting along the bottom, in two swags.
    for x1, x2 in [(16, 144), (144, 272)]:
        mid = (x1 + x2) // 2
        c.polyline([(x1, 90), (mid, 96), (x2, 90)], WHITE)
        for i, x in enumerate(range(x1 + 4, x2 - 8, 12)):
            y = 90 + 6 * (x - x1) // (mid - x1) if x < mid else 90 + 6 * (x2 - x) // (x2 - mid)
            c.polygon([(x, y + 1), (x + 8, y + 1), (x + 4, y + 10)], [RED, CYAN, WHITE][i % 3])
    return c


def menu_screen(lit=None):
    """The whole main menu screen; lit is the index of an entry shown lit up."""
    c = whole_frame()
    c.rect(12, 14, 307, 187, BLACK)
    # The program's name on a plaque in the top of the frame.
    c.rounded(112, 1, 207, 12, 3, WHITE, outline=BLACK)
    draw_centred(c, 160, 3, "JUBILORA", RED, 1, 1, gap=2, bold=True)
    for i, (key, words) in enumerate(ENTRIES):
        top = ENTRY_TOPS[i]
        bottom = top + ENTRY_HEIGHT - 1
        on = lit == i
        c.ellipse((BUTTON_X1 + BUTTON_X2) // 2, (top + bottom) // 2, 13, 12,
                  RED if on else BLACK, outline=WHITE)
        c.ring((BUTTON_X1 + BUTTON_X2) // 2, (top + bottom) // 2, 12, 11, WHITE if on else CYAN)
        draw_centred(c, (BUTTON_X1 + BUTTON_X2) // 2 + 1, top + 6, key, WHITE, 2, 2, bold=False)
        draw_text(c, 74, top + 6, words, WHITE, 2, 2, gap=1)
    # Pictures beside the short entries: a printed page, and a wave goodbye.
    page_x, page_y = 150, 66
    c.rect(page_x, page_y + 8, page_x + 40, page_y + 20, CYAN)
    c.frame(page_x, page_y + 8, page_x + 40, page_y + 20, WHITE)
    c.rect(page_x + 8, page_y, page_x + 32, page_y + 8, WHITE)
    for r in range(page_y + 2, page_y + 8, 2):
        c.hline(page_x + 11, page_x + 29, r, BLACK)
    c.rect(page_x + 6, page_y + 14, page_x + 34, page_y + 15, BLACK)
    c.rect(page_x + 34, page_y + 10, page_x + 36, page_y + 11, RED)
    for bx, by, col in [(140, 156, RED), (158, 152, CYAN), (176, 158, WHITE)]:
        balloon(c, bx, by, 7, col, string_to=(158, 182), string=WHITE)
    # Sparkles in the empty corners.
    for x, y in [(240, 70), (268, 84), (290, 60), (230, 160), (262, 172), (292, 150)]:
        c.hline(x - 2, x + 2, y, WHITE)
        c.vline(x, y - 2, y + 2, WHITE)
    return c


def lit_entries():
    """Images 7-9: each entry's button lit up, cut from its image's corner to the button."""
    images = []
    for i, (x0, y0) in enumerate(LIT_CORNERS):
        lit = menu_screen(lit=i)
        images.append(lit.crop(x0, y0, BUTTON_X2, ENTRY_TOPS[i] + ENTRY_HEIGHT - 1))
    return images


def banner_letter(ch):
    """A party pennant card hanging from a string, the letter in red on white, on the
    banner's colour 1 band."""
    c = Canvas(BANNER_LETTER_WIDTH, BANNER_LETTER_HEIGHT, CYAN)
    c.hline(0, BANNER_LETTER_WIDTH - 1, 1, BLACK)
    c.rect(3, 2, 24, 16, WHITE)
    c.frame(3, 2, 24, 16, BLACK)
    draw_text(c, 6, 3, ch, RED, 3, [2, 2, 2, 1, 2, 2, 2], bold=True)
    return c


def menu_sheet():
    s = Sheet("JB02", "the show frame, the details form, the main menu and the banner letters")
    for name, piece, role in zip(
            ["frame-top.png", "frame-left.png", "frame-bottom.png", "frame-right.png"],
            frame_pieces(),
            ["top frame piece at (0, 0)", "left frame piece at (0, 14)",
             "bottom frame piece at (0, 188)", "right frame piece at (308, 14)"]):
        s.add(name, piece, role)
    s.add("details-form.png", details_form(), "the details form at (16, 46)")
    s.add("main-menu.png", menu_screen(), "the main menu, the whole screen")
    for i, image in enumerate(lit_entries()):
        x0, y0 = LIT_CORNERS[i]
        s.add(f"menu-lit-{i + 1}.png", image, f"menu entry {i + 1} lit up, at ({x0}, {y0})")
    for ch in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        assert ch in GLYPHS
        s.add(f"banner-{ch}.png", banner_letter(ch), f"name banner letter {ch}")
    return s
