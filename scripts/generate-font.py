#!/usr/bin/env python3
# Generates pc/font_data.cpp, the emulated adapter's 8x8 font of all 256 code page 437
# characters, from public-domain console fonts of Debian's console-setup-linux.
#
# Usage: scripts/generate-font.py [/usr/share/consolefonts] > pc/font_data.cpp
#
# Each code page 437 character is looked up by its Unicode form in the fonts' own tables.
# Where a table gives one glyph to several characters (the font's stand-in for a shape it
# lacks, such as single lines for double ones) the next font is tried. The characters
# neither font draws (16, 17, 158, 169, 236, 239, 240) and the Greek letters among 224..238,
# which they only approximate, are drawn here by hand.

import collections
import gzip
import struct
import sys

# Looked up in this order; FullGreek-VGA8 has the box-drawing and arrow shapes that
# Uni2-VGA8 only approximates.
FONTS = ["Uni2-VGA8.psf.gz", "FullGreek-VGA8.psf.gz"]

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE_512 = 1
PSF1_MODE_HAS_TAB = 2
PSF1_SEPARATOR = 0xFFFF
PSF1_START_SEQUENCE = 0xFFFE

# Code page 437 as the screen shows it: 1..31 and 127 in their graphic forms.
CP437_LOW = "\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

HAND_DRAWN = {
    16: ["#.......",
         "###.....",
         "#####...",
         "#######.",
         "#####...",
         "###.....",
         "#.......",
         "........"],
    17: [".......#",
         ".....###",
         "...#####",
         ".#######",
         "...#####",
         ".....###",
         ".......#",
         "........"],
    158: ["###.....",
          "#..#....",
          "#..#.#..",
          "###.###.",
          "#....#..",
          "#....#.#",
          "#.....#.",
          "........"],
    169: ["........",
          "........",
          "######..",
          "##......",
          "##......",
          "........",
          "........",
          "........"],
    224: ["........",
          "........",
          ".###.##.",
          "##.###..",
          "##..#...",
          "##.###..",
          ".###.##.",
          "........"],
    226: [".######.",
          ".##..##.",
          ".##.....",
          ".##.....",
          ".##.....",
          ".##.....",
          ".##.....",
          "........"],
    227: ["........",
          "#######.",
          ".##.##..",
          ".##.##..",
          ".##.##..",
          ".##.##..",
          ".##.##..",
          "........"],
    228: ["#######.",
          "##...##.",
          ".##.....",
          "..##....",
          ".##.....",
          "##...##.",
          "#######.",
          "........"],
    229: ["........",
          "........",
          ".######.",
          "##.##...",
          "##.##...",
          "##.##...",
          ".###....",
          "........"],
    231: ["........",
          ".###.##.",
          "##.###..",
          "...##...",
          "...##...",
          "...##...",
          "...##...",
          "........"],
    232: ["######..",
          "..##....",
          ".####...",
          "##..##..",
          "##..##..",
          ".####...",
          "..##....",
          "######.."],
    233: ["..###...",
          ".##.##..",
          "##...##.",
          "#######.",
          "##...##.",
          ".##.##..",
          "..###...",
          "........"],
    234: ["..###...",
          ".##.##..",
          "##...##.",
          "##...##.",
          ".##.##..",
          ".##.##..",
          "###.###.",
          "........"],
    235: ["..###...",
          ".##.....",
          "..##....",
          ".#####..",
          "##..##..",
          "##..##..",
          ".####...",
          "........"],
    237: ["........",
          "........",
          ".######.",
          "##.##.##",
          "##.##.##",
          ".######.",
          "........",
          "........"],
    236: ["........",
          "........",
          ".##.##..",
          "#..#..#.",
          "#..#..#.",
          ".##.##..",
          "........",
          "........"],
    238: ["..####..",
          ".##.....",
          "##......",
          "######..",
          "##......",
          ".##.....",
          "..####..",
          "........"],
    239: ["..###...",
          ".##.##..",
          "##...##.",
          "##...##.",
          "##...##.",
          "##...##.",
          "##...##.",
          "........"],
    240: ["........",
          "#######.",
          "........",
          "#######.",
          "........",
          "#######.",
          "........",
          "........"],
}


def cp437_unicode(code):
    if code < 32:
        return ord(CP437_LOW[code])
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


def load_psf1(path):
    data = gzip.open(path).read()
    if data[:2] != PSF1_MAGIC:
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 8:
        sys.exit(f"{path}: glyphs are 8x{height}, expected 8x8")
    count = 512 if mode & PSF1_MODE_512 else 256
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    by_unicode = {}
    if mode & PSF1_MODE_HAS_TAB:
        offset = 4 + count * height
        index = 0
        in_sequence = False
        while index < count and offset + 2 <= len(data):
            (value,) = struct.unpack_from("<H", data, offset)
            offset += 2
            if value == PSF1_SEPARATOR:
                index += 1
                in_sequence = False
            elif value == PSF1_START_SEQUENCE:
                in_sequence = True
            elif not in_sequence:
                by_unicode.setdefault(value, index)
    return glyphs, by_unicode


def hand_drawn_rows(picture):
    return bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in picture)


def unambiguous_glyphs(path):
    """The font's glyph for each code page 437 character, leaving out glyphs the font's
    table gives to more than one of them (its stand-ins for shapes it lacks)."""
    glyphs, by_unicode = load_psf1(path)
    index_of = {code: by_unicode[cp437_unicode(code)] for code in range(256)
                if cp437_unicode(code) in by_unicode}
    uses = collections.Counter(index_of.values())
    return {code: glyphs[index] for code, index in index_of.items() if uses[index] == 1}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/consolefonts"
    fonts = [unambiguous_glyphs(f"{folder}/{name}") for name in FONTS]
    rows = []
    for code in range(256):
        if code in HAND_DRAWN:
            rows.append(hand_drawn_rows(HAND_DRAWN[code]))
            continue
        if code == 0:
            rows.append(bytes(8))
            continue
        found = next((font[code] for font in fonts if code in font), None)
        if found is None:
            sys.exit(f"no glyph for code {code} (U+{cp437_unicode(code):04X}) in {FONTS}")
        rows.append(found)

    out = sys.stdout
    out.write("// The adapter's 8x8 font, generated by scripts/generate-font.py from the public-domain\n")
    out.write("// Uni2-VGA8 console font (see pc/FONT-LICENSE). Do not edit by hand.\n")
    out.write('#include "pc/font.h"\n\nnamespace pc {\n\n')
    out.write("const std::array<Glyph, 256> kFont = {{\n")
    for code, glyph in enumerate(rows):
        values = ", ".join(f"0x{b:02X}" for b in glyph)
        out.write(f"    {{{values}}},  // {code}\n")
    out.write("}};\n\n}  // namespace pc\n")


if __name__ == "__main__":
    main()
