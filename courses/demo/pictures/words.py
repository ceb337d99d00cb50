# The pictures the two pen animations build up piece by piece: each is cut from one
# drawing in screen coordinates, so the pieces line up wherever the modules place them.
from canvas import BLACK, CYAN, MAGENTA, WHITE, Canvas


def screen_part(screen, x, y, width, height, keep=lambda sx, sy: True):
    """The piece of a full-screen drawing whose top left the module places at (x, y)."""
    part = Canvas(width, height)
    for row in range(height):
        for col in range(width):
            if keep(x + col, y + row):
                part.pixels[row][col] = screen.get(x + col, y + row)
    return part


def pen_words(pen):
    """"FEATURES / tell what / it is.", written by the pen: WRD1 and WRD2 show the words
    growing, WRD3 adds the end of the second line by exclusive-or (only where nothing
    stands yet), WRD4 is the finished words with their underline. The words stay left
    of x 193, where the pen stands when WRD4 is placed.

    WRD1 replaces what lies under it while the pen stands at (125, 41) with its nib on
    the words, and the next step takes the pen away by exclusive-or: so WRD1 holds the
    nib over its words, which keeps the nib whole and leaves nothing of it behind (not
    even on row 134, above the rows WRD4 paints again at the end)."""
    screen = Canvas(320, 200)
    screen.bold_text(100, 136, "FEATURES", WHITE)
    screen.text(100, 146, "tell what", CYAN)
    screen.text(100, 156, "it is.", CYAN)
    screen.line(152, 164, 188, 160, MAGENTA)
    screen.line(152, 165, 188, 161, MAGENTA)
    first_line = lambda sx, sy: 134 <= sy <= 144
    second_line = lambda sx, sy: 145 <= sy <= 154
    first_word = screen_part(screen, 100, 134, 36, 15, lambda sx, sy: first_line(sx, sy) and sx < 136)
    first_word.paste(pen, 125 - 100, 41 - 134)
    return {
        "WRD1": first_word,
        "WRD2": screen_part(screen, 96, 134, 76, 25,
                            lambda sx, sy: first_line(sx, sy) or (second_line(sx, sy) and sx < 148)),
        "WRD3": screen_part(screen, 144, 142, 56, 11,
                            lambda sx, sy: second_line(sx, sy) and sx >= 148),
        "WRD4": screen_part(screen, 96, 135, 96, 33),
    }


def clock(c, cx, cy):
    c.disc(cx, cy, 10, WHITE)
    c.disc(cx, cy, 8.5, CYAN)
    for dx, dy in [(0, -7), (7, 0), (0, 7), (-7, 0)]:
        c.set(cx + dx, cy + dy, WHITE)
    c.line(cx, cy, cx, cy - 6, BLACK)
    c.line(cx, cy, cx + 4, cy + 2, BLACK)


def smile(c, cx, cy):
    c.disc(cx, cy, 10, MAGENTA)
    c.disc(cx - 4, cy - 3, 1.2, WHITE)
    c.disc(cx + 4, cy - 3, 1.2, WHITE)
    for x in range(-5, 6):
        c.set(cx + x, cy + 3 + round(2 * (1 - (x / 5) ** 2)), WHITE)


def coins(c, cx, cy):
    c.disc(cx, cy, 10, WHITE)
    c.disc(cx, cy, 8.5, MAGENTA)
    c.text(cx - 4, cy - 4, "$", WHITE)
    for k in range(4):
        y = 115 - 3 * k
        c.ellipse(cx + 17, y, 5, 2, CYAN, fill=True)
        c.hline(cx + 13, cx + 21, y + 1, WHITE)


def benefit_pictures():
    """Money, time and ease, the three benefits the pen sells: BEN1 is the dollar sign,
    BEN2 the coins in its place, BEN3 the clock and the smile added by exclusive-or,
    BEN4 all three with plus signs between them. Everything stays left of the pen's
    last place (its nib at x 175)."""
    screen = Canvas(320, 200)
    coins(screen, 88, 104)
    clock(screen, 130, 106)
    smile(screen, 158, 106)
    signs = Canvas(320, 200)
    for x in (114, 144):
        signs.hline(x - 2, x + 2, 106, WHITE)
        signs.vline(x, 104, 108, WHITE)
    dollar = Canvas(320, 200)
    dollar.text(79, 100, "$", MAGENTA)
    finished = Canvas(320, 200)
    finished.paste(screen, 0, 0)
    finished.paste(signs, 0, 0)
    return {
        "BEN1": screen_part(dollar, 79, 100, 8, 9),
        "BEN2": screen_part(screen, 75, 91, 44, 28, lambda sx, sy: sy > 91 and sx < 118),
        "BEN3": screen_part(screen, 118, 96, 84, 25, lambda sx, sy: sx > 118),
        "BEN4": screen_part(finished, 75, 92, 128, 29),
    }
