#!/usr/bin/env python3
"""Draws the picture buttons' pictures of Tonequill into resources/pictures/buttons/.

Pure standard library: shapes are rasterised with 4x4 supersampling and written as PNG.
Run from the repository root: python3 tools/draw_buttons.py
"""
import math
import os

from pngwrite import write_png

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "pictures", "buttons")
SS = 4  # supersampling per axis


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def fill(self, inside, color):
        """Blends color over every pixel by the share of its subsamples where inside(x, y)."""
        for py in range(self.h):
            for px in range(self.w):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                            hits += 1
                if hits:
                    a = hits / (SS * SS) * (color[3] / 255 if len(color) > 3 else 1)
                    p = self.px[py * self.w + px]
                    for i in range(3):
                        p[i] = round(p[i] * (1 - a) + color[i] * a)
                    p[3] = max(p[3], round(255 * a))

    def rect(self, x0, y0, x1, y1, color):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, color)

    def round_rect(self, x0, y0, x1, y1, r, color):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(inside, color)

    def frame(self, x0, y0, x1, y1, r, t, color):
        def inside(x, y):
            def in_rr(a0, b0, a1, b1, rr):
                if not (a0 <= x < a1 and b0 <= y < b1):
                    return False
                cx = min(max(x, a0 + rr), a1 - rr)
                cy = min(max(y, b0 + rr), b1 - rr)
                return (x - cx) ** 2 + (y - cy) ** 2 <= rr * rr
            return in_rr(x0, y0, x1, y1, r) and not in_rr(x0 + t, y0 + t, x1 - t, y1 - t, max(r - t, 0))
        self.fill(inside, color)

    def polygon(self, pts, color):
        def inside(x, y):
            c = False
            n = len(pts)
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                    c = not c
            return c
        self.fill(inside, color)

    def circle(self, cx, cy, r, color, ring=None):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return d <= r and (ring is None or d >= r - ring)
        self.fill(inside, color)

    def save(self, name):
        rows = [[bytes(p) for p in self.px[y * self.w:(y + 1) * self.w]] for y in range(self.h)]
        write_png(os.path.join(OUT, name + ".png"), self.w, self.h, rows)


BLACK = (0, 0, 0, 255)
DARK = (16, 24, 16, 255)
PRESSED_BG = (0, 56, 0, 255)
GREEN = (0, 128, 0, 255)
BRIGHT = (0, 192, 0, 255)
LIGHT = (0, 255, 0, 255)
OPEN_BG = (0, 40, 0, 255)


# --- transport buttons: 34 x 29 pixels (510 x 435 twips) ---
def glyph_back(c, dx, col):
    c.rect(9 + dx, 9 + dx, 11 + dx, 20 + dx, col)
    c.polygon([(22 + dx, 9 + dx), (22 + dx, 20 + dx), (12 + dx, 14.5 + dx)], col)


def glyph_forward(c, dx, col):
    c.polygon([(12 + dx, 9 + dx), (12 + dx, 20 + dx), (22 + dx, 14.5 + dx)], col)
    c.rect(23 + dx, 9 + dx, 25 + dx, 20 + dx, col)


def glyph_play(c, dx, col):
    c.polygon([(13 + dx, 8 + dx), (13 + dx, 21 + dx), (23 + dx, 14.5 + dx)], col)


def glyph_stop(c, dx, col):
    c.rect(12 + dx, 9 + dx, 22 + dx, 20 + dx, col)


def glyph_pause(c, dx, col):
    c.rect(12 + dx, 9 + dx, 15.5 + dx, 20 + dx, col)
    c.rect(18.5 + dx, 9 + dx, 22 + dx, 20 + dx, col)


def glyph_eject(c, dx, col):
    c.polygon([(17 + dx, 8 + dx), (24 + dx, 16 + dx), (10 + dx, 16 + dx)], col)
    c.rect(10 + dx, 18 + dx, 24 + dx, 21 + dx, col)


def cross(c, x0, y0, x1, y1, w, col):
    """Two bars of half-width w from corner to corner of the box."""
    for (xa, ya, xb, yb) in ((x0, y0, x1, y1), (x1, y0, x0, y1)):
        length = math.hypot(xb - xa, yb - ya)
        nx, ny = -(yb - ya) / length * w, (xb - xa) / length * w
        c.polygon([(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny), (xa - nx, ya - ny)], col)


def glyph_clear(c, dx, col):
    cross(c, 12 + dx, 9 + dx, 22 + dx, 20 + dx, 1.6, col)


def picture_button(name, glyph, width=34, height=29, radius=5):
    for pressed in (False, True):
        c = Canvas(width, height, BLACK)
        c.round_rect(1, 1, width - 1, height - 1, radius, PRESSED_BG if pressed else DARK)
        c.frame(1, 1, width - 1, height - 1, radius, 1.2, LIGHT if pressed else GREEN)
        glyph(c, 1 if pressed else 0, LIGHT if pressed else BRIGHT)
        c.save(name if pressed else name + "2")


# --- playlist window buttons: 51 x 19 pixels (765 x 285 twips) ---
def small_add(c, dx, col):
    c.rect(24 + dx, 4.5 + dx, 27 + dx, 14.5 + dx, col)
    c.rect(20.5 + dx, 8 + dx, 30.5 + dx, 11 + dx, col)


def small_del(c, dx, col):
    c.rect(20.5 + dx, 8 + dx, 30.5 + dx, 11 + dx, col)


def small_open(c, dx, col):
    c.polygon([(19 + dx, 5 + dx), (24 + dx, 5 + dx), (25.5 + dx, 6.5 + dx), (32 + dx, 6.5 + dx),
               (32 + dx, 14 + dx), (19 + dx, 14 + dx)], col)


# --- the mass tag editor's buttons: 66 x 19 pixels (990 x 285 twips) ---
def wide_edit(c, dx, col):
    # a tag with a tick beside it
    c.polygon([(22 + dx, 5 + dx), (33 + dx, 5 + dx), (38 + dx, 9.5 + dx), (33 + dx, 14 + dx), (22 + dx, 14 + dx)], col)
    c.circle(33 + dx, 9.5 + dx, 1.3, BLACK)
    c.polygon([(40 + dx, 10 + dx), (42 + dx, 8.5 + dx), (44 + dx, 11 + dx), (48 + dx, 5 + dx),
               (50 + dx, 6.5 + dx), (44 + dx, 14.5 + dx)], col)


def wide_cancel(c, dx, col):
    cross(c, 28 + dx, 5 + dx, 38 + dx, 14 + dx, 1.4, col)


# --- tool buttons: 31 x 17 pixels (465 x 255 twips); pressed, closed (2), open (3) ---
def tool_library(c, col):
    for i, h in enumerate((9, 11, 8, 10)):
        c.rect(9 + i * 3.5, 14 - h, 11.5 + i * 3.5, 14, col)
    c.rect(8, 14, 24, 15, col)


def tool_moods(c, col):
    c.circle(15.5, 8.5, 6, col, ring=1.3)
    c.circle(13.3, 7, 0.9, col)
    c.circle(17.7, 7, 0.9, col)
    c.fill(lambda x, y: 10.5 <= y - 0 and math.hypot(x - 15.5, y - 8.5) <= 3.6
           and math.hypot(x - 15.5, y - 8.5) >= 2.5 and y > 9, col)


def tool_browser(c, col):
    c.circle(15.5, 8.5, 6, col, ring=1.2)
    c.rect(9.5, 8, 21.5, 9, col)
    c.fill(lambda x, y: abs(math.hypot((x - 15.5) * 2.2, y - 8.5) - 6) < 0.9, col)


def tool_tags(c, col):
    c.polygon([(9, 5), (18, 5), (23, 8.5), (18, 12), (9, 12)], col)
    c.circle(18, 8.5, 1.2, BLACK)


def tool_video(c, col):
    c.rect(8, 4, 23, 13, col)
    for i in range(4):
        c.rect(9 + i * 3.7, 5, 10.5 + i * 3.7, 6, BLACK)
        c.rect(9 + i * 3.7, 11, 10.5 + i * 3.7, 12, BLACK)
    c.polygon([(13.5, 6.8), (13.5, 10.2), (17, 8.5)], BLACK)


def tool(name, glyph):
    for suffix, bg, border, col in (("", PRESSED_BG, LIGHT, LIGHT), ("2", BLACK, GREEN, GREEN),
                                    ("3", OPEN_BG, BRIGHT, LIGHT)):
        c = Canvas(31, 17, BLACK)
        c.round_rect(0.5, 0.5, 30.5, 16.5, 3, bg)
        c.frame(0.5, 0.5, 30.5, 16.5, 3, 1, border)
        glyph(c, col)
        c.save(name + suffix)


def background():
    c = Canvas(64, 18, BLACK)
    for y in range(18):
        g = round(60 + 100 * (1 - abs(y - 6) / 12))
        c.rect(0, y, 64, y + 1, (0, g, 0, 255))
    c.save("imgBackground")


def program_icon():
    """The program's icon: a green note on a dark disc, 64 x 64."""
    c = Canvas(64, 64, (0, 0, 0, 0))
    c.circle(32, 32, 31, DARK)
    c.circle(32, 32, 31, GREEN, ring=2.5)
    c.fill(lambda x, y: math.hypot((x - 24) * 0.8, (y - 44) * 1.1) <= 7.5, LIGHT)
    c.rect(29, 14, 33, 44, LIGHT)
    c.polygon([(33, 14), (46, 21), (46, 27), (33, 20)], LIGHT)
    c.save("tonequill")


def main():
    os.makedirs(OUT, exist_ok=True)
    program_icon()
    for name, glyph in (("imgBackTrack", glyph_back), ("imgPlay", glyph_play), ("imgStop", glyph_stop),
                        ("imgPause", glyph_pause), ("imgForwardTrack", glyph_forward),
                        ("imgEject", glyph_eject), ("imgClear", glyph_clear)):
        picture_button(name, glyph)
    for name, glyph in (("imgAdd", small_add), ("imgDel", small_del), ("imgOpen", small_open)):
        picture_button(name, glyph, 51, 19, 4)
    for name, glyph in (("imgEdit", wide_edit), ("imgCancel", wide_cancel)):
        picture_button(name, glyph, 66, 19, 4)
    for name, glyph in (("imgML", tool_library), ("imgVS", tool_moods), ("imgMB", tool_browser),
                        ("imgME", tool_tags), ("imgVP", tool_video)):
        tool(name, glyph)
    background()


if __name__ == "__main__":
    main()
