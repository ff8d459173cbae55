#!/usr/bin/env python3
"""Draws the photo browser's bundle images (src/tasks/images/PVPhotoBrowser.bundle/*.png) at twice
their point size. Pure Python: each picture is a few signed-distance shapes, 4x4 supersampled.
Run:  python3 tools/photobrowser-images/make_bundle.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "src", "tasks", "images", "PVPhotoBrowser.bundle")
ACCENT = (254, 121, 30)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(sum((pixels[y * w + x] for x in range(w)), ())) for y in range(h))
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(w, h, layers):
    """layers: list of (colour, alpha, inside(x, y) -> bool), painted in order."""
    pixels = []
    n = 4
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0.0
            for colour, alpha, inside in layers:
                cover = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n):
                            cover += 1
                ca = alpha * cover / (n * n)
                if ca <= 0:
                    continue
                out_a = ca + a * (1 - ca)
                r = (colour[0] * ca + r * a * (1 - ca)) / out_a
                g = (colour[1] * ca + g * a * (1 - ca)) / out_a
                b = (colour[2] * ca + b * a * (1 - ca)) / out_a
                a = out_a
            pixels.append((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
    return pixels


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, t):
    return lambda x, y: (r - t) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def polyline(points, width):
    def inside(x, y):
        return any(seg_dist(x, y, *points[i], *points[i + 1]) <= width / 2 for i in range(len(points) - 1))
    return inside


def triangle(p1, p2, p3):
    def sign(ax, ay, bx, by, cx, cy):
        return (ax - cx) * (by - cy) - (bx - cx) * (ay - cy)
    def inside(x, y):
        d1 = sign(x, y, *p1, *p2)
        d2 = sign(x, y, *p2, *p3)
        d3 = sign(x, y, *p3, *p1)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def selected(size, on):
    c = size / 2
    r = size / 2 - 2
    layers = [((0, 0, 0), 0.25, circle(c, c, r))]
    if on:
        layers.append((ACCENT, 1.0, circle(c, c, r)))
        s = size / 60.0
        layers.append((WHITE, 1.0, polyline([(18 * s, 31 * s), (26 * s, 39 * s), (42 * s, 22 * s)], 5 * s)))
    layers.append((WHITE, 1.0, ring(c, c, r, max(2, size / 20))))
    return render(size, size, layers)


def main():
    os.makedirs(OUT, exist_ok=True)
    images = {
        "ImageSelectedOff": (60, 60, lambda: selected(60, False)),
        "ImageSelectedOn": (60, 60, lambda: selected(60, True)),
        "ImageSelectedSmallOff": (46, 46, lambda: selected(46, False)),
        "ImageSelectedSmallOn": (46, 46, lambda: selected(46, True)),
        "PlayButtonOverlayLarge": (128, 128, lambda: render(128, 128, [
            ((0, 0, 0), 0.45, circle(64, 64, 60)), (WHITE, 1.0, ring(64, 64, 60, 4)),
            (WHITE, 1.0, triangle((50, 38), (50, 90), (94, 64)))])),
        "PlayButtonOverlayLargeTap": (128, 128, lambda: render(128, 128, [
            ((0, 0, 0), 0.7, circle(64, 64, 60)), (GREY, 1.0, ring(64, 64, 60, 4)),
            (GREY, 1.0, triangle((50, 38), (50, 90), (94, 64)))])),
        "VideoOverlay": (32, 20, lambda: render(32, 20, [
            (WHITE, 1.0, rect(1, 3, 21, 17)), (WHITE, 1.0, triangle((22, 10), (31, 3), (31, 17)))])),
        "UIBarButtonItemArrowLeft": (22, 40, lambda: render(22, 40, [
            (WHITE, 1.0, polyline([(18, 3), (4, 20), (18, 37)], 3.5))])),
        "UIBarButtonItemArrowRight": (22, 40, lambda: render(22, 40, [
            (WHITE, 1.0, polyline([(4, 3), (18, 20), (4, 37)], 3.5))])),
        "UIBarButtonItemGrid": (40, 40, lambda: render(40, 40, [
            (WHITE, 1.0, rect(2 + i * 13, 2 + j * 13, 11 + i * 13, 11 + j * 13)) for i in range(3) for j in range(3)])),
        "ImageError": (120, 120, lambda: render(120, 120, [
            (GREY, 1.0, lambda x, y: (10 <= x <= 110 and 20 <= y <= 100) and not (16 <= x <= 104 and 26 <= y <= 94)),
            (GREY, 1.0, triangle((22, 88), (50, 52), (74, 88))),
            (GREY, 1.0, triangle((58, 88), (78, 62), (98, 88))),
            (GREY, 1.0, circle(84, 42, 8)),
            ((220, 60, 60), 1.0, polyline([(70, 70), (104, 104)], 7)),
            ((220, 60, 60), 1.0, polyline([(104, 70), (70, 104)], 7))])),
    }
    for name, (w, h, draw) in images.items():
        write_png(os.path.join(OUT, name + ".png"), w, h, draw())
        print(name)


if __name__ == "__main__":
    main()
