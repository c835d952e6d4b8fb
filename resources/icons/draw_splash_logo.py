#!/usr/bin/env python3
"""Draws the splash logo: a rounded tile with a play mark over two subtitle bars."""

from draw_icons import layered, png, rgb

W, H = 96, 96


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def play(x, y):
    # Triangle pointing right, left edge at 36, tip at 64, rows 20..52.
    if not (36 <= x <= 64):
        return False
    half = 16 * (64 - x) / 28
    return abs(y - 36) <= half


if __name__ == "__main__":
    png("splashscreen_logo.png", W, H, layered(
        (rounded(4, 4, 92, 92, 20), rgb("#1f8fd6")),
        (play, rgb("#ffffff")),
        (rounded(20, 60, 76, 67, 3.5), rgb("#ffffff")),
        (rounded(30, 73, 66, 80, 3.5), rgb("#bfe4fa")),
    ))
