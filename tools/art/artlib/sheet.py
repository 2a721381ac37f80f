"""A picture sheet's art source: its images in order, written as indexed PNG files and the
manifest the sheet packer reads, with an estimate of the packed size."""

import os
import struct

MAX_FILE_BYTES = 22001
MAX_DECODED_BYTES = 32000


def image_block(canvas):
    """The image in the program's block layout: width in bits, height, rows of 4 pixels a
    byte with the leftmost pixel in bits 7-6."""
    if canvas.width % 4:
        raise ValueError(f"width {canvas.width} is not whole byte columns")
    pixels = canvas.pixels()
    rows = bytearray()
    for i in range(0, len(pixels), 4):
        a, b, c, d = pixels[i:i + 4]
        if max(a, b, c, d) > 3:
            raise ValueError("a pixel is not one of the four colours")
        rows.append(a << 6 | b << 4 | c << 2 | d)
    return struct.pack("<HH", 2 * canvas.width, canvas.height) + bytes(rows)


def decoded_sheet(canvases):
    """The sheet as the program holds it after loading: index words, then the blocks."""
    blocks = [image_block(c) for c in canvases]
    position = len(blocks)  # in words
    index = bytearray()
    for block in blocks:
        index += struct.pack("<H", position)
        position += len(block) // 2 + len(block) % 2
    body = bytearray(index)
    for block in blocks:
        body += block
        if len(block) % 2:
            body.append(0)
    return bytes(body)


def run_length(data):
    """Runs of 3 or more equal bytes as repeats (control 128 + n), everything else as literals
    (control n), at most 127 bytes a run."""
    out = bytearray()
    literal = bytearray()

    def flush():
        if literal:
            out.append(len(literal))
            out.extend(literal)
            literal.clear()

    i = 0
    while i < len(data):
        j = i
        while j < len(data) and data[j] == data[i] and j - i < 127:
            j += 1
        if j - i >= 3:
            flush()
            out += bytes([128 + j - i, data[i]])
            i = j
        else:
            literal.append(data[i])
            i += 1
            if len(literal) == 127:
                flush()
    flush()
    return bytes(out)


class Sheet:
    def __init__(self, name, title):
        self.name = name  # "JB03"
        self.title = title
        self.images = []  # (file name, canvas, role)

    def add(self, file_name, canvas, role):
        self.images.append((file_name, canvas, role))
        return len(self.images)

    def canvases(self):
        return [c for _, c, _ in self.images]

    def sizes(self):
        decoded = decoded_sheet(self.canvases())
        return len(decoded), 2 + len(run_length(decoded))

    def check(self):
        decoded, packed = self.sizes()
        if decoded > MAX_DECODED_BYTES or packed > MAX_FILE_BYTES:
            raise ValueError(f"{self.name}: {decoded} bytes decoded, {packed} packed: too big")
        return decoded, packed

    def write(self, folder):
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".png"):
                os.remove(os.path.join(folder, old))
        lines = [f"# {self.name}.HSL: {self.title}",
                 "# Drawn by tools/art/make_art.py; edit the drawing there, then run it again.",
                 ""]
        for number, (file_name, canvas, role) in enumerate(self.images, start=1):
            canvas.image.save(os.path.join(folder, file_name), optimize=False)
            lines.append(f"# {number}: {role} ({canvas.width} x {canvas.height})")
            lines.append(file_name)
        with open(os.path.join(folder, "sheet.txt"), "w", encoding="ascii") as f:
            f.write("\n".join(lines) + "\n")
