#!/usr/bin/env python3
"""Draws the move-point cursor of the ASS preview: a white cross with a dark rim and an open
centre, so the picked pixel stays visible over any frame."""

from draw_icons import any_of, box, layered, png, ring

SIZE = 42
MID = SIZE / 2
GAP = 4


def arms(half_width, reach):
    return any_of(
        box(MID - half_width, MID - reach, MID + half_width, MID - GAP),
        box(MID - half_width, MID + GAP, MID + half_width, MID + reach),
        box(MID - reach, MID - half_width, MID - GAP, MID + half_width),
        box(MID + GAP, MID - half_width, MID + reach, MID + half_width))


if __name__ == "__main__":
    png("crossCursor2.png", SIZE, SIZE, layered(
        (arms(3.0, 20.5), (20, 20, 20)),
        (ring(MID, MID, 9.0, 13.0), (20, 20, 20)),
        (arms(1.5, 19.0), (255, 255, 255)),
        (ring(MID, MID, 10.0, 12.0), (255, 255, 255))))
