#!/usr/bin/env python3
"""Draws the icons of the audio track rows and the range cursor into this folder."""

from draw_icons import any_of, box, disc, layered, png, rgb


def cross_cursor():
    """A thin white cross with a dark outline, so it shows over light and dark waveforms."""
    arms = any_of(box(7, 0, 9, 16), box(0, 7, 16, 9))
    outline = any_of(box(6, 0, 10, 16), box(0, 6, 16, 10))
    png("crossCursor.png", 32, 32, lambda x, y: layered((outline, rgb("#202020")), (arms, rgb("#ffffff")))(x / 2, y / 2))


def open_wave():
    """A folder."""
    tab = box(1, 3, 7, 6)
    body = box(1, 5, 15, 13)
    png("open_wave.png", 16, 16, layered((any_of(tab, body), rgb("#d0a040")), (box(2, 7, 14, 12), rgb("#e8c060"))))


if __name__ == "__main__":
    cross_cursor()
    open_wave()
