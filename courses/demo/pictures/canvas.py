# A four-colour pixel canvas with the few drawing tools the demo pictures need, and a
# writer for indexed PNG files (standard library only: zlib and struct).
import math
import re
import struct
import zlib
from pathlib import Path

# Colour numbers of the graphics screen; palette 1 shows them as black (the background),
# cyan, magenta and light grey. The PNG palette uses the same colours so that the sources
# look in an editor as they will on the screen.
BLACK, CYAN, MAGENTA, WHITE = 0, 1, 2, 3
PNG_PALETTE = [(0, 0, 0), (0, 170, 170), (170, 0, 170), (170, 170, 170)]

_FONT_SOURCE = Path(__file__).resolve().parents[3] / "pc" / "font_data.cpp"
_font = None


def font():
    """The console's own 8x8 font (pc/font_data.cpp), so lettering matches screen text."""
    global _font
    if _font is None:
        rows = re.findall(r"\{((?:0x[0-9A-Fa-f]{2},\s*){7}0x[0-9A-Fa-f]{2})\}",
                          _FONT_SOURCE.read_text())
        if len(rows) != 256:
            raise SystemExit(f"{_FONT_SOURCE}: expected 256 glyphs, found {len(rows)}")
        _font = [[int(b, 16) for b in row.split(",")] for row in rows]
    return _font


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[BLACK] * width for _ in range(height)]

    def set(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def hline(self, x1, x2, y, colour):
        for x in range(min(x1, x2), max(x1, x2) + 1):
            self.set(x, y, colour)

    def vline(self, x, y1, y2, colour):
        for y in range(min(y1, y2), max(y1, y2) + 1):
            self.set(x, y, colour)

    def box(self, x1, y1, x2, y2, colour):
        self.hline(x1, x2, y1, colour)
        self.hline(x1, x2, y2, colour)
        self.vline(x1, y1, y2, colour)
        self.vline(x2, y1, y2, colour)

    def fill_box(self, x1, y1, x2, y2, colour):
        for y in range(y1, y2 + 1):
            self.hline(x1, x2, y, colour)

    def line(self, x1, y1, x2, y2, colour, width=1):
        steps = int(max(abs(x2 - x1), abs(y2 - y1))) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x1 + (x2 - x1) * t
            y = y1 + (y2 - y1) * t
            if width == 1:
                self.set(x, y, colour)
            else:
                self.disc(x, y, width / 2, colour)

    def stroke(self, x1, y1, x2, y2, colour, rows=2):
        """A line `rows` pixels tall: the line and copies of it below, with no bumps
        where a round brush would leave them at every step."""
        for dy in range(rows):
            self.line(x1, y1 + dy, x2, y2 + dy, colour)

    def bold_text(self, x, y, words, colour):
        """Text in the console font, each stroke doubled to the right, the characters
        one pixel further apart so that they do not run together."""
        for i, ch in enumerate(words):
            for dx in (0, 1):
                self.text(x + 9 * i + dx, y, ch, colour)

    def disc(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour, fill=True)

    def ellipse(self, cx, cy, rx, ry, colour, fill=False):
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                d = ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2
                if fill and d <= 1.0:
                    self.set(x, y, colour)
                elif not fill:
                    inner = ((x - cx) / max(rx - 1, 0.5)) ** 2 + ((y - cy) / max(ry - 1, 0.5)) ** 2
                    if d <= 1.0 and inner > 1.0:
                        self.set(x, y, colour)

    def polygon(self, points, colour):
        """Fills a polygon by scan lines through pixel centres."""
        ys = [p[1] for p in points]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            crossings = []
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                if (y1 <= yc < y2) or (y2 <= yc < y1):
                    crossings.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
            crossings.sort()
            for a, b in zip(crossings[::2], crossings[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.set(x, y, colour)

    def text(self, x, y, words, colour, scale=1):
        """Writes `words` in the console font; each character takes 8 x scale pixels."""
        for i, ch in enumerate(words.encode("cp437")):
            glyph = font()[ch]
            for row in range(8):
                for col in range(8):
                    if glyph[row] & (0x80 >> col):
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + (i * 8 + col) * scale + dx,
                                         y + row * scale + dy, colour)

    def paste(self, other, x, y):
        """Draws the other canvas's pixels of colours 1 to 3 over this one."""
        for row in range(other.height):
            for col in range(other.width):
                colour = other.pixels[row][col]
                if colour:
                    self.set(x + col, y + row, colour)

    def image_bytes(self):
        """The bytes the picture takes in a module's image: 4 + rows x bytes per row."""
        return 4 + self.height * ((2 * self.width + 7) // 8)


def write_png(canvas, path):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(row) for row in canvas.pixels)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 3, 0, 0, 0)
    palette = b"".join(bytes(rgb) for rgb in PNG_PALETTE)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                           chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                           chunk(b"IEND", b""))
