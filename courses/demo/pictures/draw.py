#!/usr/bin/env python3
# Draws the demo course's pictures and writes them as indexed PNG sources beside this
# script; `--sheet FILE` also writes all of them on one enlarged sheet to look at.
import argparse
import math
import sys
from pathlib import Path

from canvas import BLACK, CYAN, MAGENTA, WHITE, Canvas, write_png
import words

HERE = Path(__file__).resolve().parent

# The room each picture has: the smallest image a module loads it into (bytes).
CAPACITY = {
    "LOGO": 720, "KLGO": 1002, "CHNK": 42,
    "TENT": 396, "COTT": 198, "BRSH": 322, "SOAP": 204,
    "TRUK": 650, "GASP": 188, "INSR": 210, "COMP": 342,
    "FINC": 370, "GRWH": 216, "OPER": 276, "MGMT": 284, "SRVC": 400, "PRSL": 236,
    "TRAN": 1392, "JEW1": 228, "JEW2": 228, "DIGI": 1006,
    "BPEN": 1772, "WRD1": 140, "WRD2": 486, "WRD3": 162, "WRD4": 932,
    "BEN1": 22, "BEN2": 322, "BEN3": 602, "BEN4": 942,
    "F1AC": 556, "F1AP": 172, "F1AR": 314, "F1AD": 744, "F1AO": 370,
}


def badge(width, height, scale):
    """The course emblem: "CP" over a rising sales line, in a rounded frame."""
    c = Canvas(width, height)
    c.box(1, 0, width - 2, height - 1, WHITE)
    c.vline(0, 1, height - 2, WHITE)
    c.vline(width - 1, 1, height - 2, WHITE)
    for x, y in [(1, 0), (width - 2, 0), (1, height - 1), (width - 2, height - 1)]:
        c.set(x, y, BLACK)
    c.box(3, 2, width - 4, height - 3, CYAN)
    letters = 16 * scale
    c.text((width - letters) // 2, 5, "CP", MAGENTA, scale)
    c.text((width - letters) // 2 + 1, 5, "CP", MAGENTA, scale)
    base = 5 + 8 * scale + 3
    points = [(7, height - 6), (width * 0.3, base + (height - base) * 0.55),
              (width * 0.5, base + (height - base) * 0.7), (width * 0.75, base + 2)]
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        c.stroke(x1, y1, x2, y2, WHITE)
    tip_x, tip_y = points[-1]
    c.polygon([(tip_x - 2, tip_y - 4), (tip_x + 6, tip_y - 3), (tip_x + 1, tip_y + 4)], WHITE)
    return c


def logo():
    return badge(64, 44, 2)


def logo_large():
    c = badge(80, 48, 2)
    # Everything of the badge's sales line goes, up to the row under "CP".
    c.fill_box(4, 21, 75, 44, BLACK)
    c.text(8, 24, "PLANNING", WHITE)
    c.stroke(8, 41, 28, 37, CYAN)
    c.stroke(28, 37, 44, 39, CYAN)
    c.stroke(44, 39, 66, 34, CYAN)
    c.polygon([(64, 32), (72, 34), (66, 39)], CYAN)
    return c


def bullet():
    c = Canvas(8, 8)
    c.polygon([(0, 0), (8, 4), (0, 8)], MAGENTA)
    c.line(0, 0, 6, 3, WHITE)
    return c


def tent():
    c = Canvas(56, 28)
    c.hline(0, 55, 27, CYAN)
    c.polygon([(28, 3), (53, 27), (3, 27)], MAGENTA)
    c.line(28, 3, 3, 26, WHITE)
    c.line(28, 3, 52, 26, WHITE)
    c.polygon([(28, 10), (35, 27), (21, 27)], BLACK)
    c.line(28, 10, 22, 26, WHITE)
    c.line(28, 10, 34, 26, WHITE)
    c.vline(28, 0, 3, WHITE)
    c.polygon([(29, 0), (34, 1), (29, 3)], CYAN)
    c.line(26, 6, 0, 26, CYAN)
    c.line(30, 6, 55, 26, CYAN)
    return c


def cot():
    c = Canvas(48, 16)
    c.fill_box(3, 4, 44, 7, CYAN)
    c.hline(2, 45, 3, WHITE)
    c.hline(2, 45, 8, WHITE)
    c.fill_box(4, 1, 12, 3, WHITE)
    for left in (5, 33):
        c.line(left, 9, left + 9, 15, MAGENTA)
        c.line(left + 9, 9, left, 15, MAGENTA)
    c.hline(3, 16, 15, WHITE)
    c.hline(31, 44, 15, WHITE)
    return c


def brush():
    c = Canvas(64, 19)
    c.polygon([(4, 10), (8, 3), (55, 3), (59, 10)], MAGENTA)
    c.hline(9, 54, 4, WHITE)
    c.ellipse(32, 4, 18, 4, CYAN)
    c.fill_box(4, 10, 59, 11, WHITE)
    for x in range(6, 58, 2):
        c.vline(x, 12, 17 + (x // 2) % 2, WHITE if x % 4 else CYAN)
    return c


def soap():
    c = Canvas(40, 20)
    c.fill_box(3, 9, 28, 18, CYAN)
    c.box(2, 8, 29, 19, WHITE)
    for x, y in [(2, 8), (29, 8), (2, 19), (29, 19)]:
        c.set(x, y, BLACK)
    c.hline(6, 25, 11, WHITE)
    for cx, cy, r in [(34, 8, 4), (25, 3, 2.5), (36, 2, 1.5), (14, 4, 2)]:
        c.ellipse(cx, cy, r, r, WHITE)
    return c


def truck():
    c = Canvas(68, 38)
    c.fill_box(1, 4, 43, 28, MAGENTA)
    c.box(0, 3, 44, 29, WHITE)
    c.text(6, 12, "FAST", WHITE)
    c.polygon([(46, 12), (58, 12), (64, 20), (64, 29), (46, 29)], CYAN)
    c.polygon([(49, 14), (57, 14), (61, 20), (49, 20)], BLACK)
    c.hline(45, 66, 30, WHITE)
    c.fill_box(63, 25, 66, 27, WHITE)
    for cx in (12, 54):
        c.disc(cx, 32, 5, WHITE)
        c.disc(cx, 32, 2, BLACK)
    return c


def gas_pump():
    c = Canvas(24, 30)
    c.fill_box(2, 4, 15, 27, MAGENTA)
    c.box(2, 4, 15, 27, WHITE)
    c.fill_box(3, 1, 14, 3, WHITE)
    c.fill_box(5, 7, 12, 12, BLACK)
    c.hline(6, 11, 9, CYAN)
    c.hline(6, 9, 11, CYAN)
    c.fill_box(5, 16, 12, 18, WHITE)
    c.fill_box(0, 28, 17, 29, WHITE)
    c.line(15, 9, 19, 9, CYAN)
    c.line(19, 9, 21, 12, CYAN)
    c.line(21, 12, 21, 21, CYAN)
    c.fill_box(18, 21, 22, 22, WHITE)
    c.vline(18, 23, 25, WHITE)
    return c


def umbrella():
    c = Canvas(32, 25)
    for x in range(1, 31):
        top = 13 - math.sqrt(max(0.0, 15 ** 2 - (x - 15.5) ** 2)) * 0.8
        c.vline(x, int(top), 12, MAGENTA)
    for k in range(5):
        c.ellipse(4 + k * 6 + 0.5, 13, 3, 1.5, BLACK, fill=True)
    c.line(15.5, 1, 15.5, 12, WHITE)
    c.vline(16, 12, 21, WHITE)
    c.line(16, 21, 14, 23, WHITE)
    c.line(14, 23, 12, 21, WHITE)
    for x, y in [(2, 17), (6, 21), (27, 17), (24, 21), (29, 22)]:
        c.vline(x, y, y + 2, CYAN)
    return c


def computer():
    c = Canvas(52, 26)
    c.box(8, 0, 43, 19, WHITE)
    c.fill_box(11, 3, 40, 16, CYAN)
    for y, end in [(5, 34), (8, 28), (11, 36), (14, 24)]:
        c.hline(13, end, y, BLACK)
    c.fill_box(22, 20, 29, 21, WHITE)
    c.fill_box(2, 22, 49, 25, MAGENTA)
    for x in range(4, 48, 3):
        c.set(x, 23, WHITE)
        c.set(x + 1, 24, WHITE)
    return c


def money():
    c = Canvas(48, 30)
    c.ellipse(17, 19, 14, 10, MAGENTA, fill=True)
    c.polygon([(11, 9), (23, 9), (27, 2), (20, 5), (17, 1), (14, 5), (7, 2)], MAGENTA)
    c.fill_box(11, 8, 23, 9, WHITE)
    c.text(13, 15, "$", WHITE)
    c.text(14, 15, "$", WHITE)
    for k in range(5):
        y = 27 - k * 3
        c.ellipse(40, y, 7, 2, CYAN, fill=True)
        c.hline(34, 46, y + 1, WHITE)
    return c


def growth():
    c = Canvas(32, 26)
    c.vline(1, 2, 24, WHITE)
    c.hline(1, 31, 24, WHITE)
    for k, height in enumerate([5, 9, 13, 18]):
        x = 5 + k * 7
        c.fill_box(x, 23 - height, x + 4, 23, CYAN)
    c.line(4, 17, 26, 4, MAGENTA, width=2)
    c.polygon([(22, 2), (30, 1), (27, 8)], MAGENTA)
    return c


def gear(c, cx, cy, radius, teeth, colour):
    for k in range(teeth):
        angle = 2 * math.pi * k / teeth
        c.disc(cx + math.cos(angle) * (radius + 1), cy + math.sin(angle) * (radius + 1), 1.6,
               colour)
    c.disc(cx, cy, radius, colour)
    c.disc(cx, cy, radius / 3, BLACK)


def operations():
    c = Canvas(44, 24)
    gear(c, 13, 12, 8, 10, CYAN)
    gear(c, 32, 12, 6, 8, MAGENTA)
    c.ellipse(13, 12, 5, 5, WHITE)
    return c


def management():
    c = Canvas(40, 28)
    c.fill_box(14, 0, 25, 7, MAGENTA)
    c.box(14, 0, 25, 7, WHITE)
    c.vline(20, 8, 13, WHITE)
    c.hline(5, 34, 13, WHITE)
    for left in (0, 14, 29):
        c.vline(left + 5, 13, 19, WHITE)
        c.fill_box(left, 20, left + 10, 27, CYAN)
        c.box(left, 20, left + 10, 27, WHITE)
    c.disc(19.5, 3.5, 1.5, WHITE)
    return c


def service():
    c = Canvas(48, 33)
    c.line(9, 4, 37, 29, WHITE, width=2)
    c.fill_box(33, 25, 38, 30, MAGENTA)
    c.line(35, 27, 44, 31, MAGENTA, width=4)
    c.line(8, 28, 30, 10, CYAN, width=4)
    c.disc(35, 6, 7, CYAN)
    c.polygon([(35, 6), (44, 0), (47, 4), (39, 9)], BLACK)
    c.disc(7, 29, 3, CYAN)
    c.disc(7, 29, 1, BLACK)
    return c


def personnel():
    c = Canvas(32, 29)
    c.polygon([(13, 28), (13, 18), (17, 14), (27, 14), (31, 18), (31, 28)], MAGENTA)
    c.disc(22, 8, 4.5, MAGENTA)
    c.polygon([(1, 28), (1, 19), (5, 15), (15, 15), (19, 19), (19, 28)], CYAN)
    c.disc(10, 9, 4.5, WHITE)
    c.vline(10, 16, 27, WHITE)
    return c


def spotlight():
    """The lamp on its rail and its beam down to the jewel below. The module flickers a
    fan of lines over the beam and then places the picture again, so the beam that
    stays is the one drawn here."""
    c = Canvas(64, 40)
    c.hline(0, 63, 0, WHITE)
    c.hline(0, 63, 1, CYAN)
    c.fill_box(33, 2, 35, 3, WHITE)
    c.polygon([(27, 3), (43, 3), (47, 8), (23, 8)], MAGENTA)
    c.hline(23, 47, 7, WHITE)
    c.hline(28, 42, 4, WHITE)
    beam = Canvas(64, 40)
    beam.polygon([(26, 9), (45, 9), (51, 39), (14, 39)], CYAN)
    for y in range(9, 40):
        for x in range(64):
            # Light as a screen of dots, thinning out towards the bottom.
            if beam.get(x, y) and (x + y) % 2 == 0 and (y < 30 or x % 4 == y % 4):
                c.set(x, y, CYAN)
    c.line(25, 9, 13, 39, WHITE)
    c.line(45, 9, 51, 39, WHITE)
    return c


def jewel(sparkling):
    c = Canvas(36, 24)
    crown = [(11, 3), (25, 3), (31, 9), (5, 9)]
    c.polygon(crown, CYAN)
    c.polygon([(5, 9), (31, 9), (18, 23)], CYAN)
    for (x1, y1), (x2, y2) in [((11, 3), (25, 3)), ((25, 3), (31, 9)), ((31, 9), (18, 23)),
                               ((18, 23), (5, 9)), ((5, 9), (11, 3)), ((5, 9), (31, 9)),
                               ((11, 3), (14, 9)), ((18, 3), (14, 9)), ((18, 3), (22, 9)),
                               ((25, 3), (22, 9)), ((14, 9), (18, 23)), ((22, 9), (18, 23))]:
        c.line(x1, y1, x2, y2, WHITE)
    if sparkling:
        c.polygon([(11, 4), (18, 4), (14, 8)], WHITE)
        for cx, cy, r in [(3, 3, 3), (33, 4, 2), (31, 17, 2), (4, 17, 2)]:
            c.hline(cx - r, cx + r, cy, MAGENTA)
            c.vline(cx, cy - r, cy + r, MAGENTA)
            c.set(cx, cy, WHITE)
    return c


SEGMENTS = {"0": "abcdef", "4": "bcfg", "5": "acdfg", "9": "abcdfg"}


def seven_segment(c, x, y, digit, colour):
    w, h = 12, 22
    half = h // 2
    spans = {
        "a": (x + 2, y, x + w - 3, y + 1), "g": (x + 2, y + half - 1, x + w - 3, y + half),
        "d": (x + 2, y + h - 2, x + w - 3, y + h - 1),
        "f": (x, y + 2, x + 1, y + half - 2), "b": (x + w - 2, y + 2, x + w - 1, y + half - 2),
        "e": (x, y + half + 1, x + 1, y + h - 3), "c": (x + w - 2, y + half + 1, x + w - 1, y + h - 3),
    }
    for segment in SEGMENTS[digit]:
        c.fill_box(*spans[segment], colour)


def price_display():
    c = Canvas(104, 36)
    c.box(0, 0, 103, 35, WHITE)
    c.box(2, 2, 101, 33, CYAN)
    c.text(6, 11, "$", WHITE, 2)
    for x, digit in [(26, "4"), (42, "9"), (64, "9"), (80, "5")]:
        seven_segment(c, x, 7, digit, MAGENTA)
    c.fill_box(58, 27, 60, 28, MAGENTA)
    return c


def pen():
    """A fountain pen lying from its nib at the lower left to the cap at the upper right."""
    c = Canvas(68, 104)
    tip, end = (1.0, 102.0), (64.0, 3.0)
    length = math.dist(tip, end)
    ux, uy = (end[0] - tip[0]) / length, (end[1] - tip[1]) / length
    nx, ny = -uy, ux

    def band(t1, t2, half1, half2, colour):
        def at(t, half, side):
            return (tip[0] + ux * t * length + nx * half * side,
                    tip[1] + uy * t * length + ny * half * side)
        c.polygon([at(t1, half1, -1), at(t2, half2, -1), at(t2, half2, 1), at(t1, half1, 1)],
                  colour)

    band(0.0, 0.13, 0.3, 4.5, WHITE)
    band(0.13, 0.2, 4.5, 4.5, CYAN)
    band(0.2, 0.62, 5.5, 5.5, MAGENTA)
    band(0.62, 0.66, 6.0, 6.0, WHITE)
    band(0.66, 0.99, 6.0, 5.0, MAGENTA)
    band(0.99, 1.0, 5.0, 4.0, WHITE)
    for t in (0.03, 0.11):
        c.set(tip[0] + ux * t * length, tip[1] + uy * t * length, BLACK)
    c.line(tip[0] + ux * 0.03 * length, tip[1] + uy * 0.03 * length,
           tip[0] + ux * 0.11 * length, tip[1] + uy * 0.11 * length, BLACK)
    clip_start = (tip[0] + ux * 0.7 * length + nx * 7, tip[1] + uy * 0.7 * length + ny * 7)
    clip_end = (tip[0] + ux * 0.95 * length + nx * 7, tip[1] + uy * 0.95 * length + ny * 7)
    c.line(*clip_start, *clip_end, WHITE, width=2)
    c.line(tip[0] + ux * 0.25 * length - nx * 3, tip[1] + uy * 0.25 * length - ny * 3,
           tip[0] + ux * 0.58 * length - nx * 3, tip[1] + uy * 0.58 * length - ny * 3, WHITE)
    return c


def fact(icon, label):
    width = 16 + 8 * len(label)
    c = Canvas(width, 12)
    icon(c)
    c.text(16, 2, label, WHITE)
    return c


def icon_building(c):
    c.fill_box(1, 2, 11, 11, CYAN)
    for x in (3, 7):
        for y in (4, 7):
            c.fill_box(x, y, x + 1, y + 1, BLACK)
    c.fill_box(5, 9, 7, 11, MAGENTA)


def icon_size(c):
    for k, h in enumerate([3, 6, 9]):
        c.fill_box(1 + k * 4, 11 - h, 3 + k * 4, 11, CYAN)


def icon_face(c):
    c.disc(6, 6, 5, MAGENTA)
    c.set(4, 4, WHITE)
    c.set(8, 4, WHITE)
    c.line(3, 7, 6, 9, WHITE)
    c.line(6, 9, 9, 7, WHITE)


def icon_calendar(c):
    c.fill_box(1, 2, 11, 11, WHITE)
    c.fill_box(1, 2, 11, 4, MAGENTA)
    for x in (3, 6, 9):
        for y in (6, 9):
            c.set(x, y, BLACK)
    c.set(3, 1, CYAN)
    c.set(9, 1, CYAN)


def icon_person(c):
    c.disc(6, 3, 2.5, WHITE)
    c.polygon([(1, 12), (2, 8), (4, 6), (8, 6), (10, 8), (11, 12)], CYAN)


def pictures():
    return {
        "LOGO": logo(), "KLGO": logo_large(), "CHNK": bullet(),
        "TENT": tent(), "COTT": cot(), "BRSH": brush(), "SOAP": soap(),
        "TRUK": truck(), "GASP": gas_pump(), "INSR": umbrella(), "COMP": computer(),
        "FINC": money(), "GRWH": growth(), "OPER": operations(), "MGMT": management(),
        "SRVC": service(), "PRSL": personnel(),
        "TRAN": spotlight(), "JEW1": jewel(False), "JEW2": jewel(True),
        "DIGI": price_display(), "BPEN": pen(),
        **words.pen_words(pen()), **words.benefit_pictures(),
        "F1AC": fact(icon_building, "Type of business"),
        "F1AP": fact(icon_size, "Size"),
        "F1AR": fact(icon_face, "Attitude"),
        "F1AD": fact(icon_calendar, "Buying habits and history"),
        "F1AO": fact(icon_person, "Who decides"),
    }


def contact_sheet(drawn, path, zoom=3):
    columns, cell_w, cell_h = 6, 140, 112
    rows = (len(drawn) + columns - 1) // columns
    sheet = Canvas(columns * cell_w, rows * cell_h)
    for i, (name, picture) in enumerate(drawn.items()):
        x0, y0 = (i % columns) * cell_w, (i // columns) * cell_h
        sheet.text(x0 + 2, y0 + 2, name, CYAN)
        scale = max(1, min(zoom, (cell_w - 4) // picture.width, (cell_h - 14) // picture.height))
        for y in range(picture.height):
            for x in range(picture.width):
                sheet.fill_box(x0 + 2 + x * scale, y0 + 12 + y * scale,
                               x0 + 1 + (x + 1) * scale, y0 + 11 + (y + 1) * scale,
                               picture.get(x, y))
        sheet.box(x0 + 1, y0 + 11, x0 + 2 + picture.width * scale, y0 + 12 + picture.height * scale,
                  WHITE if picture.image_bytes() <= CAPACITY[name] else MAGENTA)
    write_png(sheet, path)


def main():
    parser = argparse.ArgumentParser(description="Draws the demo course's pictures as PNG files.")
    parser.add_argument("--out", type=Path, default=HERE, help="folder for the PNG files")
    parser.add_argument("--sheet", type=Path, help="also write a contact sheet of all pictures")
    args = parser.parse_args()
    drawn = pictures()
    too_big = []
    for name, picture in drawn.items():
        write_png(picture, args.out / f"{name}.png")
        needed = picture.image_bytes()
        print(f"{name}.png  {picture.width:3} x {picture.height:3}  {needed:4} of {CAPACITY[name]:4} bytes")
        if needed > CAPACITY[name]:
            too_big.append(name)
    if args.sheet:
        contact_sheet(drawn, args.sheet)
    if too_big:
        sys.exit("too big for their images: " + ", ".join(too_big))


if __name__ == "__main__":
    main()
