#!/usr/bin/env python3
"""Draws the start page's guide pictures into this folder.

The guide pictures are 400 x 225 scenes of plain shapes on a dark gradient; the photographic
ones are kept as JPEG, converted from the drawn PNG with ffmpeg.
"""

import math
import os
import subprocess
import tempfile

import draw_icons
from draw_icons import any_of, box, disc, layered, png, rgb, ring

HERE = draw_icons.HERE
WIDTH, HEIGHT = 400, 225
TOP, BOTTOM = rgb("#26303d"), rgb("#141820")


def gradient(y):
    share = y / HEIGHT
    return tuple(round(a + (b - a) * share) for a, b in zip(TOP, BOTTOM))


def scene(*layers):
    """The shapes over the gradient; the last layer holding the point wins."""
    def pixel(x, y):
        for inside, colour in reversed(layers):
            if inside(x, y):
                return colour + (1,)
        return gradient(y) + (1,)
    return pixel


def bars(x0, base, width, gap, heights):
    return any_of(*(box(x0 + i * (width + gap), base - h, x0 + i * (width + gap) + width, base)
                    for i, h in enumerate(heights)))


def wave_heights(count, scale, phase=0.0):
    return [scale * (0.35 + 0.65 * abs(math.sin(i * 0.55 + phase))) for i in range(count)]


def text_lines(x0, y0, widths, height=6, gap=12):
    return any_of(*(box(x0, y0 + i * gap, x0 + w, y0 + i * gap + height) for i, w in enumerate(widths)))


def bubble(x0, y0, x1, y1, tail_left):
    def tail(x, y):
        if tail_left:
            return x0 + 10 <= x <= x0 + 30 and y1 <= y <= y1 + 20 and (x - x0 - 10) <= (y1 + 20 - y)
        return x1 - 30 <= x <= x1 - 10 and y1 <= y <= y1 + 20 and (x1 - 10 - x) <= (y1 + 20 - y)
    return any_of(box(x0, y0, x1, y1), tail)


BLUE, ORANGE, GREEN = rgb("#3b96ec"), rgb("#f0a030"), rgb("#3cc489")
LIGHT, DIM = rgb("#e8edf3"), rgb("#5b6678")

PICTURES = {
    "guide_ai_translate": scene(
        (bubble(70, 50, 210, 130, True), BLUE), (text_lines(90, 72, [100, 80, 60]), LIGHT),
        (bubble(190, 95, 330, 175, False), ORANGE), (text_lines(210, 117, [90, 100, 50]), LIGHT)),
    "guide_ai_grab": scene(
        (box(80, 35, 320, 175), DIM), (box(88, 43, 312, 167), rgb("#1b2230")),
        (disc(200, 95, 30), GREEN), (box(130, 140, 270, 150), LIGHT),
        (ring(200, 95, 40, 44), BLUE)),
    "guide_time_proofread": scene(
        (bars(60, 170, 8, 5, wave_heights(22, 90)), BLUE), (ring(300, 80, 34, 42), ORANGE),
        (box(298, 55, 302, 82), ORANGE), (box(300, 78, 322, 82), ORANGE)),
    "guide_smart_dubbing": scene(
        (any_of(disc(200, 70, 28), box(172, 70, 228, 110), disc(200, 110, 28)), ORANGE),
        (ring(200, 110, 40, 46, 0, 180), LIGHT), (box(197, 150, 203, 180), LIGHT),
        (box(170, 178, 230, 184), LIGHT)),
    "guide_manual_dictation": scene(
        (ring(200, 120, 72, 82, 180, 360), LIGHT), (box(112, 110, 142, 170), BLUE),
        (box(258, 110, 288, 170), BLUE), (text_lines(160, 140, [80, 60]), DIM)),
    "guide_manual_time_proofread": scene(
        (bars(50, 160, 7, 5, wave_heights(25, 80, 1.0)), GREEN), (box(218, 40, 222, 185), ORANGE),
        (box(120, 190, 300, 198), DIM)),
    "guide_axis_process": scene(
        (box(40, 60, 360, 64), DIM), (box(60, 75, 150, 100), BLUE), (box(170, 75, 240, 100), GREEN),
        (box(255, 75, 345, 100), BLUE), (bars(50, 180, 6, 4, wave_heights(30, 60, 2.0)), DIM),
        (box(198, 50, 202, 190), ORANGE)),
    "guide_subtitle_edit": scene(
        (box(90, 40, 310, 185), rgb("#1b2230")), (text_lines(110, 60, [160, 120, 170, 90, 140], 7, 20), LIGHT),
        (box(110, 100, 270, 112), BLUE)),
    "guide_tts": scene(
        (any_of(box(120, 90, 150, 135), box(150, 75, 170, 150)), LIGHT),
        (ring(170, 112, 30, 36, 300, 360), BLUE), (ring(170, 112, 30, 36, 0, 60), BLUE),
        (ring(170, 112, 55, 61, 300, 360), BLUE), (ring(170, 112, 55, 61, 0, 60), BLUE)),
    "guide_spleeter_gui": scene(
        (bars(40, 112, 6, 4, wave_heights(14, 60)), LIGHT),
        (bars(230, 100, 6, 4, wave_heights(13, 50, 0.7)), BLUE),
        (bars(230, 185, 6, 4, wave_heights(13, 50, 1.9)), ORANGE),
        (box(180, 108, 220, 116), DIM)),
}

JPEG_PICTURES = ("guide_ai_translate", "guide_ai_grab", "guide_time_proofread", "guide_smart_dubbing",
                 "guide_manual_dictation", "guide_manual_time_proofread", "guide_axis_process",
                 "guide_subtitle_edit")


def picture(name):
    draw_icons.SAMPLES = 2
    if name not in JPEG_PICTURES:
        png(name + ".png", WIDTH, HEIGHT, PICTURES[name])
        return
    with tempfile.TemporaryDirectory() as folder:
        drawn = os.path.join(folder, name + ".png")
        png(drawn, WIDTH, HEIGHT, PICTURES[name])
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", drawn, "-q:v", "3",
                        os.path.join(HERE, name + ".jpg")], check=True)


GUIDE_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">
  <circle cx="10" cy="10" r="8" fill="none" stroke="#c9d1dc" stroke-width="1.6"/>
  <polygon points="13.5,6.5 11.2,11.2 6.5,13.5 8.8,8.8" fill="#c9d1dc"/>
  <circle cx="10" cy="10" r="1.2" fill="#262b35"/>
</svg>
"""


if __name__ == "__main__":
    with open(os.path.join(HERE, "guide_ico.svg"), "w", encoding="utf-8") as out:
        out.write(GUIDE_SVG)
    for name in PICTURES:
        picture(name)
