#!/usr/bin/env python3
"""Writes small PNGs of every kind the decoder must expand (grey, grey and alpha, RGB, RGBA,
palette with and without transparency, 1 to 16 bits, interlaced) into the folder given, as seeds
for the picture fuzzer beside the game's own pictures."""
import struct
import sys
import zlib
from pathlib import Path


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def samples_per_pixel(color):
    return {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[color]


def row_bytes(width, depth, color):
    return (width * depth * samples_per_pixel(color) + 7) // 8


def pattern(n, salt):
    return bytes((i * 37 + salt * 11) & 0xFF for i in range(n))


# Adam7 passes: (x start, y start, x step, y step).
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def image_data(width, height, depth, color, interlaced):
    raw = bytearray()
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for p, (x0, y0, dx, dy) in enumerate(passes):
        w = max(0, (width - x0 + dx - 1) // dx)
        h = max(0, (height - y0 + dy - 1) // dy)
        if w == 0 or h == 0:
            continue
        for y in range(h):
            raw.append((y + p) % 5)  # every filter type
            raw += pattern(row_bytes(w, depth, color), y + p)
    return zlib.compress(bytes(raw))


def png(width, height, depth, color, interlaced=False, palette=0, trns=None):
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color, 0, 0,
                                      1 if interlaced else 0))
    if palette:
        out += chunk(b"PLTE", pattern(3 * palette, 3))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    out += chunk(b"IDAT", image_data(width, height, depth, color, interlaced))
    return out + chunk(b"IEND", b"")


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    cases = {
        "grey1": png(9, 3, 1, 0),
        "grey4": png(5, 4, 4, 0),
        "grey8_trns": png(4, 4, 8, 0, trns=struct.pack(">H", 37)),
        "grey16": png(3, 3, 16, 0),
        "grey_alpha8": png(4, 2, 8, 4),
        "grey_alpha16": png(2, 2, 16, 4),
        "rgb8": png(4, 3, 8, 2),
        "rgb16_trns": png(3, 2, 16, 2, trns=struct.pack(">HHH", 1, 2, 3)),
        "rgba8": png(5, 5, 8, 6),
        "rgba16": png(2, 3, 16, 6),
        "palette1": png(10, 2, 1, 3, palette=2),
        "palette2_trns": png(6, 3, 2, 3, palette=4, trns=b"\x00\x80"),
        "palette8_trns": png(4, 4, 8, 3, palette=256, trns=pattern(16, 1)),
        "rgba8_interlaced": png(11, 9, 8, 6, interlaced=True),
        "palette4_interlaced": png(9, 10, 4, 3, interlaced=True, palette=16),
    }
    for name, data in cases.items():
        (folder / (name + ".png")).write_bytes(data)


if __name__ == "__main__":
    main()
