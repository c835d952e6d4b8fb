#!/usr/bin/env python3
"""Draws the row icons of the character lists into this folder, with draw_icons' helpers."""

from draw_icons import any_of, box, layered, png, rgb, ring


def cross(cx, cy, size, width):
    return lambda x, y: (abs(x - cx) <= size and abs(y - cy) <= size
                         and (abs((x - cx) - (y - cy)) <= width or abs((x - cx) + (y - cy)) <= width))


def right_triangle(x0, x1, cy, half):
    return lambda x, y: x0 <= x <= x1 and abs(y - cy) <= half * (x1 - x) / (x1 - x0)


def speaker():
    return any_of(box(2, 6, 5, 10), lambda x, y: 5 <= x <= 9 and abs(y - 8) <= 2 + (x - 5) * 1.25)


if __name__ == "__main__":
    remove = any_of(ring(8, 8, 6.2, 7.4), cross(8, 8, 3.2, 0.9))
    for name, colour in (("", "#b0b0b0"), ("_hover", "#ffffff"), ("_pressed", "#3598db")):
        png("transfer_remove" + name + ".png", 16, 16, layered((remove, rgb(colour))))
    listen = any_of(speaker(), ring(8, 8, 4.6, 5.8, 300, 360), ring(8, 8, 4.6, 5.8, 0, 60))
    png("play_original.png", 16, 16, layered((listen, rgb("#c8c8c8"))))
    play = any_of(ring(10, 10, 8.2, 9.4), right_triangle(7.5, 14.5, 10, 4.5))
    png("play_in_bars2.png", 20, 20, layered((play, rgb("#3b96ec"))))
    dubbing = any_of(ring(8, 8, 6.2, 7.4), right_triangle(6, 11.5, 8, 3.6))
    png("play_dubbing.png", 16, 16, layered((dubbing, rgb("#46b36b"))))
