#!/usr/bin/env python3
"""Draws the game's home-screen icons: an egg on the farm's grass, as square PNGs.

make_icons.py OUT_DIR SIZE... writes OUT_DIR/icon-<SIZE>.png for each size. The egg stays inside
the middle 80 % so that a launcher's round or squircle mask ("maskable") never cuts it.
Only the standard library: the PNG is written by hand (zlib, one filter byte per row).
"""
import math
import os
import struct
import sys
import zlib

GRASS = (111, 191, 74)
GRASS_DARK = (86, 160, 56)
SHELL = (255, 244, 222)
SHELL_SHADE = (236, 214, 178)
SHADOW = (70, 130, 45)
SAMPLES = 4  # per axis, where a pixel straddles an edge


def egg(x, y):
    """Negative inside the egg (x, y in -1..1, y up), about the distance to its outline."""
    y = y + 0.04
    half_height = 0.62
    t = y / half_height
    if abs(t) >= 1.0:
        return abs(t) - 1.0
    # Narrower towards the top, as an egg is.
    half_width = 0.46 * math.sqrt(1.0 - t * t) * (1.0 - 0.14 * t)
    return abs(x) - half_width


def shadow(x, y):
    return ((x - 0.05) / 0.46) ** 2 + ((y + 0.66) / 0.1) ** 2 - 1.0


def colour_at(x, y):
    """The colour of one sample point."""
    if egg(x, y) < 0.0:
        # Light from the upper left: the shell shades towards the lower right.
        shade = max(0.0, min(1.0, 0.5 + 0.9 * (x * 0.6 - y * 0.4)))
        c = tuple(SHELL[i] + (SHELL_SHADE[i] - SHELL[i]) * shade for i in range(3))
        # A highlight near the top left.
        h = ((x + 0.17) / 0.09) ** 2 + ((y - 0.22) / 0.15) ** 2
        if h < 1.0:
            c = tuple(v + (255 - v) * (1.0 - h) * 0.8 for v in c)
        return c
    if shadow(x, y) < 0.0:
        return SHADOW
    # A soft band of darker grass across the bottom third.
    return GRASS_DARK if y < -0.45 else GRASS


def pixel(size, px, py):
    def point(sx, sy):
        return (2.0 * sx / size - 1.0, 1.0 - 2.0 * sy / size)

    cx, cy = point(px + 0.5, py + 0.5)
    edge = 3.0 / size
    if abs(egg(cx, cy)) > edge and abs(shadow(cx, cy)) > edge * 8 and abs(cy + 0.45) > edge:
        return colour_at(cx, cy)
    total = [0.0, 0.0, 0.0]
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            c = colour_at(*point(px + (i + 0.5) / SAMPLES, py + (j + 0.5) / SAMPLES))
            for k in range(3):
                total[k] += c[k]
    return tuple(v / (SAMPLES * SAMPLES) for v in total)


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(max(0, min(255, round(v))) for v in pixel(size, px, py))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: make_icons.py OUT_DIR SIZE...\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    for text in argv[2:]:
        if not text.isdigit() or not 16 <= int(text) <= 1024:
            sys.stderr.write("make_icons.py: a size is a whole number of pixels from 16 to 1024, not %r\n" % text)
            return 2
        size = int(text)
        path = os.path.join(out, "icon-%d.png" % size)
        with open(path + ".part", "wb") as f:
            f.write(png(size))
        os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
