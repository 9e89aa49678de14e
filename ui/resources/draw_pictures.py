#!/usr/bin/env python3
"""Draws the program's pictures: the six-axes bitmap (164), the maker's logo (166) and the program icon
(128). The files are committed; run this only to change a picture:  python3 draw_pictures.py

Bitmaps are 24 bits per pixel on the key colour RGB(255, 255, 0), which the picture buttons replace with
the button face. Shapes have hard edges (no anti-aliasing), so the background is exactly the key colour
and no yellowish fringe is left after the replacement.
"""

import math
import os
import struct

KEY = (255, 255, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]
        self.painted = [[False] * width for _ in range(height)]

    def plot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour
            self.painted[y][x] = True

    def disc(self, cx, cy, radius, colour):
        for y in range(math.floor(cy - radius), math.ceil(cy + radius) + 1):
            for x in range(math.floor(cx - radius), math.ceil(cx + radius) + 1):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.plot(x, y, colour)

    def polyline(self, points, thickness, colour):
        """Strokes by stamping discs along the path: round ends and joints for free."""
        radius = thickness / 2
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = max(1, int(math.hypot(x1 - x0, y1 - y0) * 4))
            for i in range(steps + 1):
                t = i / steps
                self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius, colour)
        if len(points) == 1:
            self.disc(points[0][0], points[0][1], radius, colour)

    def triangle(self, a, b, c, colour):
        def side(p, q, r):
            return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])

        xs = [a[0], b[0], c[0]]
        ys = [a[1], b[1], c[1]]
        for y in range(math.floor(min(ys)), math.ceil(max(ys)) + 1):
            for x in range(math.floor(min(xs)), math.ceil(max(xs)) + 1):
                p = (x + 0.5, y + 0.5)
                d1, d2, d3 = side(a, b, p), side(b, c, p), side(c, a, p)
                if (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0):
                    self.plot(x, y, colour)

    def filled_ellipse(self, cx, cy, rx, ry, colour):
        for y in range(math.floor(cy - ry), math.ceil(cy + ry) + 1):
            for x in range(math.floor(cx - rx), math.ceil(cx + rx) + 1):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.plot(x, y, colour)


def ellipse_points(cx, cy, along, across, direction, count=72, start=0.0, end=2 * math.pi):
    """Points of an ellipse whose `along` semi-axis follows the unit vector `direction`."""
    ux, uy = direction
    vx, vy = -uy, ux
    points = []
    for i in range(count + 1):
        angle = start + (end - start) * i / count
        a, b = math.cos(angle) * along, math.sin(angle) * across
        points.append((cx + a * ux + b * vx, cy + a * uy + b * vy))
    return points


# Stroke letters on a grid 4 wide and 8 high (capitals 0..8, lower case 3..8), baseline at 8.
LETTERS = {
    "X": [[(0, 0), (4, 8)], [(4, 0), (0, 8)]],
    "Y": [[(0, 0), (2, 4), (4, 0)], [(2, 4), (2, 8)]],
    "Z": [[(0, 0), (4, 0), (0, 8), (4, 8)]],
    "V": [[(0, 0), (2, 8), (4, 0)]],
    "a": [[(4, 3.2), (4, 8)], "bowl"],
    "n": [[(0, 3), (0, 8)], [(0, 4.6), (1, 3.3), (2.2, 3), (3.4, 3.4), (4, 4.4), (4, 8)]],
    "t": [[(1.6, 1), (1.6, 7), (2.3, 8), (3.6, 8)], [(0, 3), (3.6, 3)]],
    "o": ["bowl"],
    "r": [[(0, 3), (0, 8)], [(0, 4.9), (0.9, 3.5), (2.1, 3), (3.4, 3.2)]],
    "i": [[(0.8, 3.2), (0.8, 8)], [(0.8, 1.2)]],
    "x": [[(0, 3), (4, 8)], [(4, 3), (0, 8)]],
}
ADVANCE = {"i": 2.6, "r": 4.6}


def draw_text(canvas, text, left, top, scale, thickness, colour):
    x = left
    for letter in text:
        for stroke in LETTERS[letter]:
            if stroke == "bowl":
                points = ellipse_points(2, 5.5, 2, 2.5, (1, 0))
            else:
                points = stroke
            canvas.polyline([(x + px * scale, top + py * scale) for px, py in points], thickness, colour)
        x += ADVANCE.get(letter, 5.6) * scale


def draw_axis(canvas, start, end, shaft, ring, head, scale=1.0):
    """A double arrow from `start` to `end` with a rotation ring near each end; `scale` sizes the heads,
    rings and strokes with the picture."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    vx, vy = -uy, ux
    head_length, head_half_width = 12 * scale, 7 * scale
    inner_start = (start[0] + ux * head_length, start[1] + uy * head_length)
    inner_end = (end[0] - ux * head_length, end[1] - uy * head_length)
    canvas.polyline([inner_start, inner_end], 4 * scale, shaft)
    for tip, inward in ((end, -1), (start, 1)):
        base = (tip[0] + inward * ux * head_length, tip[1] + inward * uy * head_length)
        canvas.triangle(tip, (base[0] + vx * head_half_width, base[1] + vy * head_half_width),
                        (base[0] - vx * head_half_width, base[1] - vy * head_half_width), head)
        # The rotation ring round the shaft near this end, with a small arrow showing the turn.
        centre = (tip[0] + inward * ux * 24 * scale, tip[1] + inward * uy * 24 * scale)
        points = ellipse_points(centre[0], centre[1], 4 * scale, 11 * scale, (ux, uy), start=0.35,
                                end=2 * math.pi - 0.35)
        canvas.polyline(points, max(2 * scale, 1.6), ring)
        last, before = points[-1], points[-4]
        bx, by = last[0] - before[0], last[1] - before[1]
        size = math.hypot(bx, by)
        bx, by = bx / size, by / size
        canvas.triangle((last[0] + bx * 5 * scale, last[1] + by * 5 * scale),
                        (last[0] - by * 3.5 * scale, last[1] + bx * 3.5 * scale),
                        (last[0] + by * 3.5 * scale, last[1] - bx * 3.5 * scale), ring)


# The main dialog's picture control is 85 x 85 dialog units, 127 x 128 pixels in the dialog font's units,
# and shows the bitmap from its top-left corner: the axes are drawn inside the top-left 124 x 124 pixels
# and the rest of the 160 x 160 bitmap stays key colour.
AXES_DRAWN = 124


def axes_bitmap():
    canvas = Canvas(160, 160, KEY)
    k = AXES_DRAWN / 160

    def at(x, y):
        return (x * k, y * k)

    draw_axis(canvas, at(30, 130), at(130, 30), (40, 40, 200), (0, 0, 120), (0, 0, 160), k)  # Z, in depth
    draw_axis(canvas, at(6, 80), at(154, 80), (200, 30, 30), (120, 0, 0), (160, 0, 0), k)  # X
    draw_axis(canvas, at(80, 154), at(80, 6), (30, 150, 30), (0, 90, 0), (0, 120, 0), k)  # Y
    canvas.disc(*at(80, 80), 6 * k, (60, 60, 60))
    draw_text(canvas, "X", *at(142, 88), 1.5 * k, 2 * k, BLACK)
    draw_text(canvas, "Y", *at(92, 4), 1.5 * k, 2 * k, BLACK)
    draw_text(canvas, "Z", *at(138, 30), 1.5 * k, 2 * k, BLACK)
    return canvas


def logo_bitmap():
    canvas = Canvas(143, 53, KEY)
    navy, orange = (20, 40, 110), (240, 140, 20)
    # The emblem: a planet with an orbit.
    canvas.filled_ellipse(25, 26, 17, 17, navy)
    canvas.polyline(ellipse_points(25, 26, 23, 7, (math.cos(-0.45), math.sin(-0.45))), 2.5, orange)
    canvas.disc(41, 15, 3.2, WHITE)
    draw_text(canvas, "Vantorix", 55, 10, 2.1, 2.6, navy)
    canvas.polyline([(55, 44), (137, 44)], 2, orange)
    return canvas


def icon_canvas(size):
    canvas = Canvas(size, size, BLACK)
    scale = size / 32
    thickness = max(3, round(3 * scale)) if size >= 32 else 2
    lines = [((4, 28), (28, 4), (40, 40, 200)), ((2, 16), (30, 16), (200, 30, 30)),
             ((16, 30), (16, 2), (30, 150, 30))]
    for start, end, colour in lines:
        a = (start[0] * scale, start[1] * scale)
        b = (end[0] * scale, end[1] * scale)
        canvas.polyline([a, b], thickness, colour)
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        head = 6 * scale
        base = (b[0] - ux * head, b[1] - uy * head)
        canvas.triangle(b, (base[0] - uy * head * 0.6, base[1] + ux * head * 0.6),
                        (base[0] + uy * head * 0.6, base[1] - ux * head * 0.6), colour)
    canvas.disc(16 * scale, 16 * scale, 3 * scale, (60, 60, 60))
    return canvas


def bmp_bytes(canvas):
    stride = (canvas.width * 3 + 3) // 4 * 4
    rows = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray()
        for r, g, b in canvas.pixels[y]:
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + bytes(rows)


def icon_image_bytes(canvas):
    colour = bytearray()
    for y in reversed(range(canvas.height)):
        for x in range(canvas.width):
            r, g, b = canvas.pixels[y][x]
            colour += bytes((b, g, r, 255 if canvas.painted[y][x] else 0))
    mask_stride = (canvas.width + 31) // 32 * 4
    mask = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(mask_stride)
        for x in range(canvas.width):
            if not canvas.painted[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height * 2, 1, 32, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def ico_bytes(canvases):
    images = [icon_image_bytes(c) for c in canvases]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for canvas, image in zip(canvases, images):
        entries += struct.pack("<BBBBHHII", canvas.width, canvas.height, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outputs = {
        "axes.bmp": bmp_bytes(axes_bitmap()),
        "maker_logo.bmp": bmp_bytes(logo_bitmap()),
        "orbidesk.ico": ico_bytes([icon_canvas(32), icon_canvas(16)]),
    }
    for name, data in outputs.items():
        with open(os.path.join(here, name), "wb") as file:
            file.write(data)


if __name__ == "__main__":
    main()
