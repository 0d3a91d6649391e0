"""Shapes for the pixel-art generators: shapes are functions of (x, y) in a unit square (x
right, y down) that say whether a point is inside; render() samples a list of (shape, colour)
layers at pixel centres, outline() rings what was drawn in the game's dark ink, and write()
stores the grid as the game's Sprite JSON (a palette and rows of characters).
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
INK = "#1B1426"

# ---- shapes: functions of (x, y) in the unit square -> inside? ------------------------------


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in < (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def segment(ax, ay, bx, by, half_width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= half_width * half_width
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def star(cx, cy, r_out, r_in, arms, turn=-math.pi / 2):
    pts = []
    for i in range(arms * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / arms
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def heart(cx=0.5, cy=0.52, size=0.42):
    def inside(x, y):
        X = (x - cx) / size * 1.25
        Y = (cy - y) / size * 1.25 + 0.25
        return (X * X + Y * Y - 1) ** 3 - X * X * Y ** 3 <= 0
    return inside


def both(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# ---- rendering -----------------------------------------------------------------------------


def render(layers, size, box=(0.0, 0.0, 1.0, 1.0)):
    """A grid of colours (None: empty), size x size or (width, height), with the layers drawn
    inside the box (x0, y0, x1, y1, in the grid's unit square)."""
    width, height = (size, size) if isinstance(size, int) else size
    x0, y0, x1, y1 = box
    grid = [[None] * width for _ in range(height)]
    for j in range(height):
        for i in range(width):
            u = ((i + 0.5) / width - x0) / (x1 - x0)
            v = ((j + 0.5) / height - y0) / (y1 - y0)
            if not (0 <= u <= 1 and 0 <= v <= 1):
                continue
            for shape, colour in layers:
                if shape(u, v):
                    grid[j][i] = colour
    return grid


def outline(grid):
    height, width = len(grid), len(grid[0])
    out = [row[:] for row in grid]
    for j in range(height):
        for i in range(width):
            if grid[j][i] is not None:
                continue
            for dj, di in ((0, 1), (0, -1), (1, 0), (-1, 0)):
                jj, ii = j + dj, i + di
                if 0 <= jj < height and 0 <= ii < width and grid[jj][ii] not in (None, INK):
                    out[j][i] = INK
                    break
    return out


def over(base, top):
    return [[t if t is not None else b for b, t in zip(br, tr)] for br, tr in zip(base, top)]


def write(path, grid, pivot=None):
    """The grid as a sprite at content/<path>.json."""
    chars = "abcdefghijmnopqrstuvwxyzABCDEFGHIJLMNOPQRSTUVWXYZ0123456789"
    palette, rows = {}, []
    for row in grid:
        line = ""
        for colour in row:
            if colour is None:
                line += "."
                continue
            key = "k" if colour == INK else next((c for c, v in palette.items() if v == colour), None)
            if key is None:
                key = chars[len(palette)]
            palette[key] = colour
            line += key
        rows.append(line)
    doc = {"type": "Sprite", "palette": dict(sorted(palette.items())), "rows": rows}
    if pivot is not None:
        doc["pivot"] = list(pivot)
    with open(os.path.join(ROOT, "content", path + ".json"), "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


