#!/usr/bin/env python3
"""Draws the range cursor of the audio track rows into this folder."""

from draw_icons import any_of, box, layered, png, rgb


def cross_cursor():
    """A thin white cross with a dark outline, so it shows over light and dark waveforms."""
    arms = any_of(box(7, 0, 9, 16), box(0, 7, 16, 9))
    outline = any_of(box(6, 0, 10, 16), box(0, 6, 16, 10))
    png("crossCursor.png", 32, 32, lambda x, y: layered((outline, rgb("#202020")), (arms, rgb("#ffffff")))(x / 2, y / 2))


if __name__ == "__main__":
    cross_cursor()
