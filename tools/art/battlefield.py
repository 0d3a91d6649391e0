"""Writes the battlefield's art: ground and graveyard tiles, the sale zone's stripes, the enemy
castle, the necromancer's altar (the edit-mode spot), the health icon and the overlord's soul
bolt. Run from the repository root: python3 tools/art/battlefield.py"""

import math
import random
import sys

from pixels import Canvas, write_sprite

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"
K = "#1B1426"


def ground_tile(seed, patch):
    rnd = random.Random(seed)
    c = Canvas(64, 64, "g")
    # Darker blotches of trodden grass.
    for _ in range(7):
        x, y = rnd.randrange(64), rnd.randrange(64)
        for _ in range(60):
            c.set(x % 64, y % 64, "d")
            x += rnd.choice((-1, 0, 1))
            y += rnd.choice((-1, 0, 1))
    if patch:
        cx, cy = rnd.randrange(16, 48), rnd.randrange(16, 48)
        for y in range(64):
            for x in range(64):
                r = 11 + 3 * math.sin(x * 0.7 + seed) + 2 * math.cos(y * 0.9)
                if (x - cx) ** 2 + ((y - cy) * 1.4) ** 2 < r * r:
                    c.set(x, y, "e" if (x * 7 + y * 3) % 11 else "E")
    # Tufts: a small V of light blades.
    for _ in range(26):
        x, y = rnd.randrange(1, 63), rnd.randrange(2, 63)
        if c.get(x, y) in "eE":
            continue
        c.set(x, y, "h")
        c.set(x - 1, y - 1, "h")
        c.set(x + 1, y - 1, "h")
        c.set(x, y - 2, "l")
    # Pebbles.
    for _ in range(3):
        x, y = rnd.randrange(2, 62), rnd.randrange(2, 62)
        c.set(x, y, "s")
        c.set(x + 1, y, "s")
        c.set(x, y + 1, "S")
        c.set(x + 1, y + 1, "S")
    return c


GROUND = {"g": "#33502F", "d": "#2B4428", "h": "#416539", "l": "#4C7442", "e": "#4A3B2E",
          "E": "#55463A", "s": "#77727F", "S": "#5B5663"}


def soil_tile(seed):
    rnd = random.Random(seed)
    c = Canvas(64, 64, "m")
    for _ in range(9):
        x, y = rnd.randrange(64), rnd.randrange(64)
        for _ in range(70):
            c.set(x % 64, y % 64, rnd.choice("nno"))
            x += rnd.choice((-1, 0, 1))
            y += rnd.choice((-1, 0, 1))
    # Furrows of turned earth.
    for _ in range(4):
        x, y = rnd.randrange(0, 50), rnd.randrange(4, 60)
        for i in range(rnd.randrange(8, 14)):
            c.set(x + i, y, "o")
            c.set(x + i, y + 1, "n")
    # Moss and bone chips.
    for _ in range(12):
        x, y = rnd.randrange(1, 63), rnd.randrange(1, 63)
        c.set(x, y, "g")
        c.set(x + 1, y, "g")
        c.set(x, y - 1, "h")
    for _ in range(5):
        x, y = rnd.randrange(2, 62), rnd.randrange(2, 62)
        c.set(x, y, "w")
        c.set(x + 1, y, "w")
        c.set(x + 2, y + (1 if seed % 2 else -1), "W")
    return c


SOIL = {"m": "#2E2436", "n": "#261D2D", "o": "#3A2E44", "g": "#33502F", "h": "#416539",
        "w": "#B9B29A", "W": "#8F8877"}


def sale_stripes():
    c = Canvas(40, 40, "a")
    for y in range(40):
        for x in range(40):
            if ((x + y) // 5) % 2 == 0:
                c.set(x, y, "b")
    return c


SALE = {"a": "#2A211ACC", "b": "#6E5418CC"}


def sale_edge():
    c = Canvas(40, 4, "y")
    c.rect(0, 3, 39, 3, "k")
    c.rect(0, 0, 39, 0, "Y")
    return c


SALE_EDGE = {"y": "#D9A93A", "Y": "#F4D27A", "k": K}


def castle():
    w, h = 320, 112
    c = Canvas(w, h)

    def masonry(x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                row = (y - y0) // 6
                joint = (x + (row % 2) * 6) % 12 == 0
                ch = "d" if (y - y0) % 6 == 5 or joint else ("S" if (x * 3 + y * 5) % 17 else "s")
                c.set(x, y, ch)

    def crenels(x0, x1, y):
        for x in range(x0, x1 + 1):
            if ((x - x0) // 6) % 2 == 0:
                c.rect(x, y - 6, x, y - 1, "S")

    # Curtain wall across the field.
    masonry(0, 62, w - 1, h - 1)
    crenels(0, w - 1, 62)
    # Two corner towers with red cone roofs and banners.
    for tx in (12, 268):
        masonry(tx, 30, tx + 39, h - 1)
        crenels(tx - 2, tx + 41, 30)
        for i in range(26):
            half = 2 + i * 22 // 26
            c.rect(tx + 20 - half, 4 + i, tx + 19 + half, 4 + i, "r" if i % 5 else "R")
        c.rect(tx + 19, 0, tx + 20, 4, "n")
        c.rect(tx + 21, 0, tx + 27, 3, "y")
        for wy in (44, 66):
            c.rect(tx + 17, wy, tx + 22, wy + 8, "K")
            c.rect(tx + 18, wy + 2, tx + 21, wy + 7, "f")
    # The keep over the gate.
    kx0, kx1 = 118, 201
    masonry(kx0, 18, kx1, h - 1)
    crenels(kx0 - 2, kx1 + 2, 18)
    for wx in (132, 154, 176):
        c.rect(wx, 34, wx + 8, 46, "K")
        c.rect(wx + 2, 37, wx + 6, 45, "f")
    # Banners either side of the gate: red with a gold sun.
    for bx in (124, 184):
        c.rect(bx, 54, bx + 11, 84, "r")
        c.rect(bx, 85, bx + 5, 88, "r")
        c.rect(bx + 6, 85, bx + 11, 86, "r")
        c.ellipse(bx + 6, 66, 3.5, 3.5, "y")
    # The gate: an arch with a portcullis.
    gx0, gx1, gy = 142, 177, 70
    for y in range(gy, h):
        for x in range(gx0, gx1 + 1):
            dx = (x + 0.5 - (gx0 + gx1 + 1) / 2) / ((gx1 - gx0 + 1) / 2)
            top = gy + 14 * (1 - math.sqrt(max(0.0, 1 - dx * dx)))
            if y >= top:
                c.set(x, y, "K" if (x - gx0) % 5 and (y - gy) % 6 else "p")
    c = c.outlined()
    return c


CASTLE = {"S": "#6B6F7A", "s": "#7C818C", "d": "#4A4D57", "r": "#9C2A2F", "R": "#B3263A",
          "n": "#5C4630", "y": "#D9A93A", "K": "#15101C", "f": "#F2A33A", "p": "#5C6470", "k": K}


def altar():
    c = Canvas(56, 24)
    c.ellipse(28, 12, 27, 11.5, "s")
    c.ellipse(28, 12, 23, 9, "d")
    c.ellipse(28, 12, 20.5, 7.5, "p", ring=0.18)
    # Runes: bright marks around the ring.
    for i in range(10):
        a = i * math.tau / 10
        x = int(28 + 24.8 * math.cos(a))
        y = int(12 + 10.2 * math.sin(a))
        c.set(x, y, "P")
        c.set(x + 1, y, "P")
    c = c.outlined()
    return c


ALTAR = {"s": "#5F5A66", "d": "#1E1729", "p": "#6E4A98", "P": "#C9A6FF", "k": K}


def heart():
    rows = [
        "................",
        "..kkkk....kkkk..",
        ".kRRRRk..kRRRRk.",
        "kRwwRRRkkRRRRRRk",
        "kRwRRRRRRRRRRRRk",
        "kRRRRRRRRRRRRRRk",
        "kRRRRRRRRRRRRRrk",
        ".kRRRRRRRRRRRrk.",
        "..kRRRRRRRRRrk..",
        "...kRRRRRRRrk...",
        "....kRRRRRrk....",
        ".....kRRRrk.....",
        "......kRrk......",
        ".......kk.......",
        "................",
        "................",
    ]
    return Canvas.parse(rows)


HEART = {"R": "#D2334A", "r": "#8E1F2E", "w": "#FFB3BD", "k": K}


def soul_bolt():
    rows = [
        "..........",
        "...kkkk...",
        "..kGggGk..",
        ".kGgWWgGk.",
        ".kgWWWWgk.",
        ".kgWWWWgk.",
        ".kGgWWgGk.",
        "..kGggGk..",
        "...kkkk...",
        "..........",
    ]
    return Canvas.parse(rows)


SOUL = {"G": "#3E9E6A", "g": "#7CF0B0", "W": "#E6FFF2", "k": K}


def glow():
    c = Canvas(30, 10)
    c.ellipse(15, 5, 15, 5, "a")
    c.ellipse(15, 5, 11, 3.6, "b")
    c.ellipse(15, 5, 6, 2, "c")
    return c


GLOW = {"a": "#FFFFFF30", "b": "#FFFFFF60", "c": "#FFFFFF90"}


def main():
    for i in range(4):
        write_sprite(ROOT, f"sprites/battlefield/ground_{i}", GROUND, [ground_tile(11 + i, patch=(i == 3))])
    for i in range(3):
        write_sprite(ROOT, f"sprites/battlefield/soil_{i}", SOIL, [soil_tile(31 + i)])
    write_sprite(ROOT, "sprites/battlefield/sale_stripes", SALE, [sale_stripes()])
    write_sprite(ROOT, "sprites/battlefield/sale_edge", SALE_EDGE, [sale_edge()])
    write_sprite(ROOT, "sprites/battlefield/castle", CASTLE, [castle()], pivot=(0.5, 0))
    write_sprite(ROOT, "sprites/battlefield/altar", ALTAR, [altar()])
    write_sprite(ROOT, "sprites/ui/heart", HEART, [heart()])
    write_sprite(ROOT, "sprites/projectiles/soul_bolt", SOUL, [soul_bolt()])
    write_sprite(ROOT, "sprites/necromancers/glow", GLOW, [glow()])


if __name__ == "__main__":
    main()
