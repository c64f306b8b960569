#!/usr/bin/env python3
"""Draws the slider's track and thumb pictures into resources/pictures/slider/.

Standard library only: shapes are rasterised with 4x4 supersampling and written as PNG.
Run from the repository root: python3 tools/draw_slider.py

The sliders sit on the main window's black panel with a grey back colour (128, 128, 128):
the volume and balance sliders are 10 pixels high, the position slider 14. The track picture
is a thin etched groove, transparent elsewhere so the back colour shows; it is drawn from the
left edge at its own size, so it is wider than any slider. The thumb is a small rounded green
block, 10 pixels wide, as high as its slider.
"""
import os

from pngwrite import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures", "slider")
SS = 4  # supersampling per axis
TRACK_WIDTH = 3840  # wider than any slider on the widest screen


def track(height):
    """A groove two pixels deep across the middle: dark top edge, green-black inside, light bottom edge."""
    top = height // 2 - 2
    groove = {
        top: (48, 48, 48, 255),
        top + 1: (10, 30, 10, 255),
        top + 2: (16, 48, 16, 255),
        top + 3: (208, 208, 208, 255),
    }
    clear = (0, 0, 0, 0)
    return [[groove.get(y, clear)] * TRACK_WIDTH for y in range(height)]


def in_round_rect(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def thumb(width, height):
    """A rounded block: dark green rim, a light-to-deep green body, a glint along the top."""
    radius = 3.0
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            rim = body = 0
            for sy in range(SS):
                for sx in range(SS):
                    x, y = px + (sx + 0.5) / SS, py + (sy + 0.5) / SS
                    if in_round_rect(x, y, 0, 0, width, height, radius):
                        if in_round_rect(x, y, 1, 1, width - 1, height - 1, radius - 1):
                            body += 1
                        else:
                            rim += 1
            n = SS * SS
            if rim + body == 0:
                row.append((0, 0, 0, 0))
                continue
            t = py / max(height - 1, 1)
            fill = (round(140 - 100 * t), round(235 - 95 * t), round(140 - 100 * t))
            if py == 1:
                fill = (200, 255, 200)
            edge = (12, 44, 12)
            cover = rim + body
            colour = tuple(round((edge[i] * rim + fill[i] * body) / cover) for i in range(3))
            row.append(colour + (round(255 * cover / n),))
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, height in (("track", 10), ("track_tall", 14)):
        write_png(os.path.join(OUT, name + ".png"), TRACK_WIDTH, height, track(height))
    for name, height in (("thumb", 10), ("thumb_tall", 14)):
        write_png(os.path.join(OUT, name + ".png"), 10, height, thumb(10, height))


if __name__ == "__main__":
    main()
