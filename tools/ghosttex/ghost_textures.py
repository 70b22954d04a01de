#!/usr/bin/env python3
"""Draws Mireva's textures: her dress, her hair and her skin, as small PNGs in
content/images. Deterministic (a fixed seed); run it again after a change:
    python3 tools/ghosttex/ghost_textures.py content/images
"""
import math
import random
import struct
import sys
import zlib
from pathlib import Path


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b) in 0..255."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def clamp(v):
    return max(0, min(255, int(v)))


def noise_field(width, height, cells, rng):
    """Smooth value noise that wraps around horizontally (the lathe seam)."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells + 1)]

    def at(x, y):
        gx, gy = x / width * cells, y / height * cells
        x0, y0 = int(gx), int(gy)
        fx, fy = gx - x0, gy - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a, b = grid[y0][x0 % cells], grid[y0][(x0 + 1) % cells]
        c, d = grid[min(y0 + 1, cells)][x0 % cells], grid[min(y0 + 1, cells)][(x0 + 1) % cells]
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy

    return at


def dress(rng, w=64, h=128):
    folds = [rng.uniform(0, 2 * math.pi) for _ in range(3)]
    grime = noise_field(w, h, 6, rng)
    def pixel(x, y):
        u = x / w * 2 * math.pi
        fold = 0.5 + 0.5 * math.sin(7 * u + folds[0]) * 0.6 + 0.2 * math.sin(13 * u + folds[1])
        dirt = grime(x, y) * (0.3 + 0.7 * (y / h))  # dirtier towards the hem
        base = 200 + 30 * fold - 90 * dirt
        return clamp(base), clamp(base - 4), clamp(base - 14 - 20 * dirt)
    return pixel


def hair(rng, w=64, h=128):
    strands = [rng.uniform(0.3, 1.0) for _ in range(w)]
    def pixel(x, y):
        shine = strands[x] * (0.5 + 0.5 * math.sin(y / h * math.pi * 3 + x))
        v = 6 + 20 * shine * (1 - y / h * 0.5)
        return clamp(v), clamp(v), clamp(v + 4)
    return pixel


def skin(rng, w=64, h=64):
    mottle = noise_field(w, h, 8, rng)
    veins = noise_field(w, h, 16, rng)
    def pixel(x, y):
        m = mottle(x, y)
        vein = max(0.0, 1 - abs(veins(x, y) - 0.5) * 40)
        r = 228 - 18 * m - 40 * vein
        return clamp(r), clamp(r + 2), clamp(r + 10 - 10 * vein)
    return pixel


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/images")
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(7)
    for name, make, size in (("ghost_vestido", dress, (64, 128)), ("ghost_pelo", hair, (64, 128)),
                             ("ghost_piel", skin, (64, 64))):
        write_png(out / (name + ".png"), *size, make(rng, *size))


if __name__ == "__main__":
    main()
