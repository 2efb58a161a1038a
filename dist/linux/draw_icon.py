#!/usr/bin/env python3
"""Draws the application icon: the scalable SVG and its 48 px PNG, from one list of shapes, and
the browser page's 192 and 512 px icons in web/icons.

Run it again after changing the shapes; the files are kept in the tree.
"""
import struct
import zlib
from pathlib import Path

SIZE = 48  # the SVG's view box and the PNG's size
# (x, y, width, height, corner radius, colour): a floor of tiles, half painted, and a sponge.
SHAPES = [
    (2, 2, 44, 44, 10, "#f4eee4"),
    (7, 7, 10, 10, 3, "#f2b8c6"), (19, 7, 10, 10, 3, "#f2b8c6"), (31, 7, 10, 10, 3, "#dcd6cc"),
    (7, 19, 10, 10, 3, "#f2b8c6"), (19, 19, 10, 10, 3, "#dcd6cc"), (31, 19, 10, 10, 3, "#dcd6cc"),
    (7, 31, 10, 10, 3, "#9fd8cf"), (19, 31, 10, 10, 3, "#9fd8cf"), (31, 31, 10, 10, 3, "#dcd6cc"),
    (28, 16, 16, 16, 5, "#f7d774"),
    (32, 20, 8, 8, 3, "#e8b84a"),
]
HERE = Path(__file__).resolve().parent


def write_svg(path):
    rects = "\n".join(
        f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{c}"/>'
        for x, y, w, h, r, c in SHAPES)
    path.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
                    f'viewBox="0 0 {SIZE} {SIZE}">\n{rects}\n</svg>\n')


def inside(px, py, shape):
    x, y, w, h, r, _ = shape
    if not (x <= px <= x + w and y <= py <= y + h):
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def write_png(path, size=SIZE, samples=4):
    scale = SIZE / size  # shape units per pixel
    rows = []
    for j in range(size):
        row = bytearray([0])  # filter type: none
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    px = (i + (si + 0.5) / samples) * scale
                    py = (j + (sj + 0.5) / samples) * scale
                    hit = next((s for s in reversed(SHAPES) if inside(px, py, s)), None)
                    if hit:
                        r, g, b = rgb(hit[5])
                        acc = [acc[0] + r, acc[1] + g, acc[2] + b, acc[3] + 255]
            n = samples * samples
            covered = acc[3] // 255
            colour = [acc[k] // covered if covered else 0 for k in range(3)]
            row += bytes(colour + [acc[3] // n])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    write_svg(HERE / "io.daub.Daub.svg")
    write_png(HERE / "io.daub.Daub.png")
    web_icons = HERE.parent.parent / "web" / "icons"
    web_icons.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        write_png(web_icons / f"icon-{size}.png", size, samples=2)
