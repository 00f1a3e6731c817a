#!/usr/bin/env python3
"""Writes quillorn.ico: the program icon in five sizes, drawn here (a dark disc
with two offset rings, the notches of a phaser sweep). Run it again after a change:
    python3 resources/make_icon.py resources/quillorn.ico"""
import math
import struct
import sys

SIZES = (16, 24, 32, 48, 64)


def pixel(x, y, size):
    """Straight RGBA of the pixel centre (x, y) in a square of the size."""
    u = (x + 0.5) / size * 2.0 - 1.0
    v = (y + 0.5) / size * 2.0 - 1.0
    r = math.hypot(u, v)
    # One pixel of antialiasing at the disc's edge.
    coverage = max(0.0, min(1.0, (0.96 - r) * size / 2.0 + 0.5))
    if coverage <= 0.0:
        return (0, 0, 0, 0)
    colour = (24, 28, 40)
    for centre, hue in ((-0.18, (64, 200, 255)), (0.18, (255, 120, 210))):
        ring = abs(math.hypot(u - centre, v) - 0.48)
        weight = max(0.0, 1.0 - ring * size / 2.4)
        colour = tuple(round(c + (h - c) * weight) for c, h in zip(colour, hue))
    return colour + (round(255 * coverage),)


def image(size):
    """One icon image: BITMAPINFOHEADER, bottom-up BGRA rows, the AND mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(size)):
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytes(mask_stride * size)  # alpha decides; the mask stays clear
    return header + b''.join(rows) + mask


def main(path):
    images = [image(size) for size in SIZES]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'quillorn.ico')
