#!/usr/bin/env python3
"""Draws the video tool page's tile pictures into this folder: 65 x 65, one motif per tool on a
rounded coloured square."""

import draw_icons
from draw_icons import any_of, box, disc, layered, png, rgb, ring

SIZE = 65
WHITE = rgb("#ffffff")


def rounded(colour):
    r = 12
    inside = any_of(box(r, 2, SIZE - r, SIZE - 2), box(2, r, SIZE - 2, SIZE - r),
                    disc(r, r, r - 2), disc(SIZE - r, r, r - 2),
                    disc(r, SIZE - r, r - 2), disc(SIZE - r, SIZE - r, r - 2))
    return inside, rgb(colour)


def triangle(x0, y0, x1, y1):
    """A play triangle pointing right inside the box."""
    mid = (y0 + y1) / 2

    def inside(x, y):
        if not (x0 <= x <= x1):
            return False
        half = (y1 - y0) / 2 * (1 - (x - x0) / (x1 - x0))
        return mid - half <= y <= mid + half
    return inside


def lines(x0, x1, ys, thickness=3):
    return any_of(*(box(x0, y - thickness / 2, x1, y + thickness / 2) for y in ys))


def film():
    return any_of(box(14, 20, 51, 45))


def tile(name, colour, *shapes):
    png(name + ".png", SIZE, SIZE, layered(rounded(colour), *((shape, WHITE) for shape in shapes)))


def main():
    tile("video_convert", "#3988fb", ring(32.5, 32.5, 13, 17, 20, 300), triangle(40, 10, 52, 24))
    tile("video_batch", "#5c6bc0", box(12, 14, 42, 34), box(18, 22, 48, 42), box(24, 30, 54, 50))
    tile("video_cut", "#ef6c00", ring(20, 44, 4, 8), ring(45, 44, 4, 8),
         any_of(*(box(20 + i, 12 + i * 1.0, 23 + i, 15 + i * 1.0) for i in range(0, 24, 2))),
         any_of(*(box(42 - i, 12 + i * 1.0, 45 - i, 15 + i * 1.0) for i in range(0, 24, 2))))
    tile("video_extract", "#00897b", film(), box(30, 45, 35, 56), triangle(26, 50, 39, 58))
    tile("video_merge", "#8e24aa", box(10, 16, 28, 48), box(37, 16, 55, 48), box(28, 29, 37, 35))
    tile("video_info", "#1e88e5", ring(32.5, 32.5, 16, 20), box(30.5, 29, 34.5, 42), disc(32.5, 23, 2.5))
    tile("listen_record", "#43a047", ring(32.5, 34, 14, 18, 180, 360), box(13, 33, 19, 46), box(46, 33, 52, 46))
    tile("merge_subtitles", "#6d4c41", lines(12, 40, [18, 26]), lines(24, 53, [38, 46]), box(30, 24, 35, 40))
    tile("replace_audio", "#d81b60", any_of(*(box(12 + i * 8, 32 - h, 16 + i * 8, 32 + h)
                                               for i, h in enumerate([6, 12, 18, 10, 14, 7]))))
    tile("audio_compress", "#fb8c00", film(), any_of(*(box(19 + i * 6, 32 - h, 22 + i * 6, 32 + h)
                                                       for i, h in enumerate([3, 7, 10, 6, 4]))))
    tile("mix_subtitle", "#00acc1", lines(12, 53, [18, 32, 46]), disc(24, 32, 5), disc(42, 18, 5))
    tile("subtitle_convert_batch", "#7cb342", box(12, 12, 34, 40), box(31, 25, 53, 53))
    tile("video_fast_start", "#e53935", triangle(14, 16, 34, 48), triangle(32, 16, 52, 48))
    tile("mkv_to_mp4", "#546e7a", box(10, 22, 26, 42), box(39, 22, 55, 42), triangle(28, 26, 38, 38))
    tile("statistics", "#3949ab", box(14, 36, 21, 50), box(26, 24, 33, 50), box(38, 30, 45, 50),
         box(12, 50, 53, 53))
    tile("removewatermark", "#00796b", film(), ring(32.5, 32.5, 6, 9))
    tile("imt_to_zvuml", "#f4511e", box(10, 16, 27, 48), box(38, 16, 55, 48), triangle(28, 26, 38, 38))


if __name__ == "__main__":
    main()
