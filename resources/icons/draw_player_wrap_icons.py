#!/usr/bin/env python3
"""Draws the transport icons of the preview wrapper into this folder, with draw_icons' helpers."""

from draw_icons import any_of, box, disc, layered, png, rgb, ring

NORMAL = "#c8c8c8"
HOVER = "#ffffff"
DISABLED = "#6e6e6e"
CHECKED = "#3988fb"


def right_triangle(x0, x1, cy, half):
    """A triangle pointing right: its base at x0, its tip at x1."""
    return lambda x, y: x0 <= x <= x1 and abs(y - cy) <= half * (x1 - x) / (x1 - x0)


def left_triangle(x0, x1, cy, half):
    """A triangle pointing left: its tip at x0, its base at x1."""
    return lambda x, y: x0 <= x <= x1 and abs(y - cy) <= half * (x - x0) / (x1 - x0)


def speaker():
    return any_of(box(2, 6, 5, 10), lambda x, y: 5 <= x <= 9 and abs(y - 8) <= 2 + (x - 5) * 1.25)


def cross(cx, cy, size, width):
    return lambda x, y: (abs(x - cx) <= size and abs(y - cy) <= size
                         and (abs((x - cx) - (y - cy)) <= width or abs((x - cx) + (y - cy)) <= width))


SHAPES = {
    "stop": box(4, 4, 12, 12),
    "play": right_triangle(4.5, 13.5, 8, 6),
    "pause": any_of(box(4, 3, 6.8, 13), box(9.2, 3, 12, 13)),
    "back1s": any_of(box(3, 3, 4.8, 13), left_triangle(5, 13, 8, 5)),
    "back3s": any_of(left_triangle(1, 8, 8, 5), left_triangle(8, 15, 8, 5)),
    "forward1s": any_of(right_triangle(3, 11, 8, 5), box(11.2, 3, 13, 13)),
    "forward3s": any_of(right_triangle(1, 8, 8, 5), right_triangle(8, 15, 8, 5)),
    "fill_start_time": any_of(box(3, 3, 5, 13), box(3, 3, 9, 5), box(3, 11, 9, 13),
                              right_triangle(9, 14, 8, 3)),
    "fill_end_time": any_of(box(11, 3, 13, 13), box(7, 3, 13, 5), box(7, 11, 13, 13),
                            left_triangle(2, 7, 8, 3)),
    "track_dialog": any_of(ring(8, 8, 4.6, 6.2), disc(8, 8, 2.2)),
    "volume": any_of(speaker(), ring(8, 8, 4.6, 5.8, 300, 360), ring(8, 8, 4.6, 5.8, 0, 60),
                     ring(8, 8, 7.0, 8.0, 305, 360), ring(8, 8, 7.0, 8.0, 0, 55)),
    "mute": any_of(speaker(), cross(12.5, 8, 2.6, 0.9)),
}


def icon(name, shape, colour):
    png(name + ".png", 16, 16, layered((shape, rgb(colour))))


if __name__ == "__main__":
    for name, shape in SHAPES.items():
        icon(name, shape, NORMAL)
        icon(name + "_hover", shape, HOVER)
    icon("play_disabled", SHAPES["play"], DISABLED)
    icon("track_dialog_checked", SHAPES["track_dialog"], CHECKED)
