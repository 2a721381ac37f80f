"""Bold block capitals and digits, drawn as pixel patterns and scaled up to the size wanted."""

# Five by seven patterns; '#' is ink.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "0": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    "-": [".....", ".....", ".....", ".###.", ".....", ".....", "....."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
}

# Letters drawn at the program's larger sizes get their outer corners cut, so that the blocks
# read as letters and not as stair-steps.
CHAMFER_FROM_SCALE = 3


def row_heights(sy):
    """Rows per pattern row: a whole number for all seven, or a list of seven."""
    return list(sy) if isinstance(sy, (list, tuple)) else [sy] * 7


def glyph_mask(ch, sx, sy, bold=False, chamfer=None):
    """The ink of one character as rows of booleans, sx pixels per pattern column and sy rows
    per pattern row (or a list of seven row heights); bold widens every vertical stroke by one
    pixel."""
    pattern = GLYPHS[ch]
    heights = row_heights(sy)
    tops = [sum(heights[:r]) for r in range(7)]
    width, height = 5 * sx + (1 if bold else 0), sum(heights)
    mask = [[False] * width for _ in range(height)]

    def on(c, r):
        return 0 <= r < 7 and 0 <= c < 5 and pattern[r][c] == "#"

    cut = (sx >= CHAMFER_FROM_SCALE and min(heights) >= CHAMFER_FROM_SCALE
           if chamfer is None else chamfer)
    for r in range(7):
        for c in range(5):
            if not on(c, r):
                continue
            for dy in range(heights[r]):
                for dx in range(sx):
                    x, y = c * sx + dx, tops[r] + dy
                    if cut:
                        top, bottom = dy == 0, dy == heights[r] - 1
                        left, right = dx == 0, dx == sx - 1
                        # A corner of a block is cut where the pattern turns there, diagonally.
                        if top and left and not on(c - 1, r) and not on(c, r - 1) and (
                                on(c - 1, r + 1) or on(c + 1, r - 1) or on(c + 1, r) and on(c, r + 1)):
                            continue
                        if top and right and not on(c + 1, r) and not on(c, r - 1) and (
                                on(c + 1, r + 1) or on(c - 1, r - 1) or on(c - 1, r) and on(c, r + 1)):
                            continue
                        if bottom and left and not on(c - 1, r) and not on(c, r + 1) and (
                                on(c - 1, r - 1) or on(c + 1, r + 1) or on(c + 1, r) and on(c, r - 1)):
                            continue
                        if bottom and right and not on(c + 1, r) and not on(c, r + 1) and (
                                on(c + 1, r - 1) or on(c - 1, r + 1) or on(c - 1, r) and on(c, r - 1)):
                            continue
                    mask[y][x] = True
                    if bold:
                        mask[y][x + 1] = True
    return mask


def text_width(text, sx, gap, bold=False):
    if not text:
        return 0
    return len(text) * (5 * sx + (1 if bold else 0)) + (len(text) - 1) * gap


def draw_text(canvas, x, y, text, colour, sx=1, sy=1, gap=None, bold=False, outline=None,
              shadow=None, chamfer=None):
    """Letters text with its top-left at (x, y). An outline colour rings every letter with one
    pixel; a shadow colour repeats the letters one pixel right and one row down, below them."""
    if gap is None:
        gap = sx
    advance = 5 * sx + (1 if bold else 0) + gap
    masks = [glyph_mask(ch, sx, sy, bold, chamfer) for ch in text]
    layers = []
    if outline is not None:
        layers += [(dx, dy, outline) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy]
    if shadow is not None:
        layers += [(1, 1, shadow)]
    layers += [(0, 0, colour)]
    for dx, dy, c in layers:
        for i, mask in enumerate(masks):
            for my, row in enumerate(mask):
                for mx, ink in enumerate(row):
                    if ink:
                        canvas.px(x + i * advance + mx + dx, y + my + dy, c)
    return text_width(text, sx, gap, bold)


def draw_centred(canvas, cx, y, text, colour, sx=1, sy=1, gap=None, bold=False, **kw):
    """Letters text centred on pixel column cx."""
    g = sx if gap is None else gap
    w = text_width(text, sx, g, bold)
    draw_text(canvas, cx - w // 2, y, text, colour, sx, sy, g, bold, **kw)
    return cx - w // 2
