#!/usr/bin/env python3
"""Draws the row icons of the character lists into this folder, with draw_icons' helpers."""

from draw_icons import any_of, box, layered, png, rgb, ring

ORIGINAL = "#3b96ec"
DUBBING = "#46b36b"
REMOVE = "#d05050"
GREY = "#c8c8c8"


def right_triangle(x0, x1, cy, half):
    return lambda x, y: x0 <= x <= x1 and abs(y - cy) <= half * (x1 - x) / (x1 - x0)


def cross(cx, cy, size, width):
    return lambda x, y: (abs(x - cx) <= size and abs(y - cy) <= size
                         and (abs((x - cx) - (y - cy)) <= width or abs((x - cx) + (y - cy)) <= width))


ICONS = {
    "transfer_remove": (cross(8, 8, 5, 1.1), REMOVE),
    "play_original": (any_of(ring(8, 8, 6.2, 7.4), right_triangle(6, 11.5, 8, 3.6)), ORIGINAL),
    "play_in_bars2": (any_of(box(2, 3, 3.6, 13), box(12.4, 3, 14, 13),
                             right_triangle(5.5, 11, 8, 4)), GREY),
    "play_dubbing": (any_of(ring(8, 8, 6.2, 7.4), right_triangle(6, 11.5, 8, 3.6)), DUBBING),
}

if __name__ == "__main__":
    for name, (shape, colour) in ICONS.items():
        png(name + ".png", 16, 16, layered((shape, rgb(colour))))
