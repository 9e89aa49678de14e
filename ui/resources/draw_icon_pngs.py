#!/usr/bin/env python3
"""Draws the program icon as PNG files at the sizes desktops look for (icons/orbidesk-<size>.png), for the
installed desktop entry and tray. The same drawing as the icon resource (draw_pictures.py); the files are
committed; run this only to change the icon:  python3 draw_icon_pngs.py
"""

import os
import struct
import zlib

from draw_pictures import icon_canvas

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def png_bytes(canvas):
    rows = bytearray()
    for y in range(canvas.height):
        rows.append(0)  # no filter
        for x in range(canvas.width):
            r, g, b = canvas.pixels[y][x]
            rows += bytes((r, g, b, 255 if canvas.painted[y][x] else 0))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(folder, f"orbidesk-{size}.png"), "wb") as file:
            file.write(png_bytes(icon_canvas(size)))


if __name__ == "__main__":
    main()
