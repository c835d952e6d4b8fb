#!/usr/bin/env python3
"""Draws the ASS line editor's tool icons (25 x 25), its play and pause buttons and the
chevrons of its collapsible sections."""

import math

import draw_icons
from draw_icons import any_of, box, disc, layered, png, ring

draw_icons.SAMPLES = 3
SIZE = 25
MID = SIZE / 2
INK = (60, 60, 60)
ACCENT = (0, 139, 139)


def line(x0, y0, x1, y1, width):
    """A thick segment from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (length * length)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s = [side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)]
        return all(v >= 0 for v in s) or all(v <= 0 for v in s)
    return inside


def arrow_head(x, y, dx, dy, size=4.0):
    """A head pointing along (dx, dy) with its tip at (x, y)."""
    nx, ny = -dy, dx
    back = (x - dx * size, y - dy * size)
    return triangle((x, y), (back[0] + nx * size * 0.6, back[1] + ny * size * 0.6),
                    (back[0] - nx * size * 0.6, back[1] - ny * size * 0.6))


ICONS = {
    "cross.png": any_of(line(MID, 3, MID, 22, 2), line(3, MID, 22, MID, 2)),
    "drag.png": any_of(box(6, 6, 19, 7.5), box(6, 17.5, 19, 19),
                       box(6, 6, 7.5, 19), box(17.5, 6, 19, 19), disc(MID, MID, 2.5)),
    "rotatez.png": any_of(ring(MID, MID, 7.5, 9.5, 20, 330), arrow_head(21.5, 9, 0.3, 1)),
    "rotatexy.png": any_of(ring(MID, MID, 7.5, 9, 0, 150), ring(MID, MID, 7.5, 9, 180, 330),
                           line(MID, 3, MID, 22, 1.5), line(3, MID, 22, MID, 1.5)),
    "scalexy.png": any_of(box(4, 13, 12, 21), line(12, 13, 20, 5, 1.8),
                          arrow_head(21, 4, 0.707, -0.707)),
    "move_icon.png": any_of(disc(5, 19, 2.5), line(5, 19, 19, 6, 1.8), arrow_head(21, 4, 0.74, -0.67)),
    "sub_track.png": any_of(ring(MID, MID, 8, 9.5), ring(MID, MID, 3, 4.5), line(MID, 1, MID, 6, 1.5),
                            line(MID, 19, MID, 24, 1.5), line(1, MID, 6, MID, 1.5),
                            line(19, MID, 24, MID, 1.5)),
}

if __name__ == "__main__":
    for name, shape in ICONS.items():
        png(name, SIZE, SIZE, layered((shape, INK)))
    png("ass_start.png", SIZE, SIZE, layered((triangle((8, 5), (8, 20), (20, 12.5)), ACCENT)))
    chevron_down = any_of(line(4, 7, 9, 12, 1.8), line(9, 12, 14, 7, 1.8))
    chevron_up = any_of(line(4, 12, 9, 7, 1.8), line(9, 7, 14, 12, 1.8))
    png("section_closed.png", 18, 18, layered((chevron_down, INK)))
    png("section_open.png", 18, 18, layered((chevron_up, INK)))
    png("ass_pause.png", SIZE, SIZE, layered((any_of(box(7, 5, 10.5, 20), box(14.5, 5, 18, 20)), ACCENT)))
