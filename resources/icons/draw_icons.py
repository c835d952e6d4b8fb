#!/usr/bin/env python3
"""Drawing helpers for the pictures of this folder, and the busy spinner: plain shapes, 4x4
supersampled. The icons themselves come from the icon theme (icons.txt)."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) at a sub-pixel centre; averaged over each pixel."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (SAMPLES * SAMPLES)
            if acc[3] > 0:
                rows += bytes(round(c / acc[3]) for c in acc[:3])
            else:
                rows += b"\0\0\0"
            rows.append(round(alpha * 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(os.path.join(HERE, path), "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


CLEAR = (0, 0, 0, 0)


def layered(*layers):
    """The last layer whose shape holds the point wins."""
    def pixel(x, y):
        for inside, colour in reversed(layers):
            if inside(x, y):
                return colour + (1,)
        return CLEAR
    return pixel


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ring(cx, cy, r0, r1, a0=0.0, a1=360.0):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return r0 <= d <= r1 and a0 <= angle <= a1
    return inside


def any_of(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def gif(path, size, frames, palette):
    """An endlessly looping GIF; frames are lists of palette indexes (four colours at most).

    Every second literal is followed by a clear code, so the codes stay three bits wide and no
    compressor is needed.
    """
    def lzw(indexes):
        codes = []
        for i, index in enumerate(indexes):
            if i % 2 == 0:
                codes.append(4)
            codes.append(index)
        codes.append(5)
        bits, count, out = 0, 0, bytearray()
        for code in codes:
            bits |= code << count
            count += 3
            while count >= 8:
                out.append(bits & 0xFF)
                bits >>= 8
                count -= 8
        if count:
            out.append(bits & 0xFF)
        blocks = bytearray([2])
        for i in range(0, len(out), 255):
            piece = out[i:i + 255]
            blocks += bytes([len(piece)]) + piece
        return blocks + b"\0"

    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", size, size, 0xF1, 0, 0))
    for colour in palette:
        data += bytes(colour)
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0"
    for frame in frames:
        data += b"\x21\xf9\x04\x09" + struct.pack("<H", 8) + b"\0\0"
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, size, size, 0) + lzw(frame)
    data += b"\x3b"
    with open(os.path.join(HERE, path), "wb") as out:
        out.write(data)


def loading_gif():
    # Eight dots on a circle; the bright one goes round, its trail dimmer.
    size, count = 30, 8
    frames = []
    for step in range(count):
        frame = []
        for y in range(size):
            for x in range(size):
                index = 0
                for dot in range(count):
                    angle = 2 * math.pi * dot / count
                    cx, cy = 15 + 10 * math.cos(angle), 15 + 10 * math.sin(angle)
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= 2.6 ** 2:
                        age = (step - dot) % count
                        index = 3 if age == 0 else 2 if age < 3 else 1
                frame.append(index)
        frames.append(frame)
    palette = [(83, 83, 83), (110, 110, 110), (170, 170, 170), (74, 255, 255)]
    gif("loading.gif", size, frames, palette)


if __name__ == "__main__":
    loading_gif()
