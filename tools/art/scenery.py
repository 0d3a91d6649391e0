"""Writes the moor between the castle and the graveyard: the trodden road the living march down,
bare trees at the field's edges, mossy rocks, forgotten graves, a scatter of bones and a
crooked signpost; and the graveyard's low side walls with their gate posts. Each prop has the game's thick dark outline. The layout that places them is
content/templates/battle/moor.json. Run from the repository root: python3 tools/art/scenery.py"""

import math
import random
import sys

from glow import glow_player_sheets
from pixels import Canvas, write_sprite

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"
K = "#1B1426"


def road_edges(y, seed):
    """Left and right edge of the road on row y; periodic over the tile's 64 rows."""
    t = 2 * math.pi * y / 64
    left = 17 + 1.6 * math.sin(t + seed) + 0.9 * math.sin(3 * t + 2 * seed)
    right = 47 + 1.6 * math.sin(t + 2.3 + seed) + 0.9 * math.cos(2 * t + seed)
    return int(round(left)), int(round(right))


def road(end=False):
    """A 64x64 tile (4x4 world units) of packed earth with two wheel ruts; tiles top to bottom.
    The end tile frays out into the grass before its bottom edge."""
    rnd = random.Random(7 if not end else 8)
    c = Canvas(64, 64)
    for y in range(64):
        left, right = road_edges(y, 0.7)
        if end and y > 30:
            shrink = (y - 30) * 0.55
            left, right = int(left + shrink), int(right - shrink)
            if right - left < 4:
                continue
        for x in range(left, right + 1):
            c.set(x, y, "e")
        # The verge: trodden grass fringe, broken here and there.
        if rnd.random() < 0.7:
            c.set(left - 1, y, "v")
        if rnd.random() < 0.7:
            c.set(right + 1, y, "v")
        c.set(left, y, "E")
        c.set(right, y, "E")
        # Wheel ruts, a little wavy.
        for rut in (26, 38):
            x = rut + int(round(0.8 * math.sin(2 * math.pi * y / 32 + rut)))
            if left < x < right:
                c.set(x, y, "r")
                if rnd.random() < 0.5:
                    c.set(x + 1, y, "r")
    # Lighter dust in the middle, pebbles and a few puddles of shade.
    for _ in range(70):
        x, y = rnd.randrange(20, 44), rnd.randrange(64)
        if c.get(x, y) == "e":
            c.set(x, y, "E")
    for _ in range(9):
        x, y = rnd.randrange(20, 43), rnd.randrange(1, 62)
        if c.get(x, y) == "e" and c.get(x + 1, y) == "e":
            c.set(x, y, "s")
            c.set(x + 1, y, "S")
    for _ in range(3):
        x, y = rnd.randrange(22, 40), rnd.randrange(4, 58)
        for dx in range(-2, 3):
            for dy in (-1, 0, 1):
                if abs(dx) + abs(dy) < 3 and c.get(x + dx, y + dy) in "eE":
                    c.set(x + dx, y + dy, "p")
    return c


ROAD = {"e": "#4A3B2E", "E": "#57473A", "r": "#3A2E25", "v": "#2B4428", "s": "#77727F", "S": "#5B5663",
        "p": "#42352A"}


def dead_tree(seed):
    """A bare, twisted tree about 2.5 units wide and 3.5 tall, its foot on the pivot."""
    rnd = random.Random(seed)
    c = Canvas(40, 56)

    def branch(x, y, angle, length, width):
        for i in range(int(length)):
            x += math.cos(angle)
            y -= math.sin(angle)
            angle += rnd.uniform(-0.18, 0.18)
            for w in range(int(width)):
                c.set(int(x) + w, int(y), "b" if w < width - 1 or width < 2 else "B")
        if width > 1 and length > 3:
            for da in (-0.55, 0.5):
                if rnd.random() < 0.9:
                    branch(x, y, angle + da + rnd.uniform(-0.2, 0.2), length * 0.62, width - 1)

    # The trunk with its flared roots.
    for y in range(30, 54):
        half = 2 if y < 48 else 2 + (y - 47) // 2
        lean = int((54 - y) * 0.12)
        for x in range(19 - half + lean, 21 + half + lean):
            c.set(x, y, "b" if x < 20 + lean else "B")
    branch(21 + 3, 31, math.pi / 2 + 0.25, 12, 3)
    branch(21 + 3, 33, math.pi / 2 - 0.6, 11, 2)
    branch(20 + 3, 36, math.pi / 2 + 0.9, 9, 2)
    # A knot-hole and the odd crow-black leaf left hanging.
    c.set(21, 42, "k")
    c.set(21, 43, "k")
    out = c.outlined()
    # Moss on the roots.
    for x in range(14, 28):
        if out.get(x, 53) in "bB" and rnd.random() < 0.6:
            out.set(x, 53, "m")
    return out


TREE = {"b": "#4B3F52", "B": "#3A3042", "m": "#416539", "k": K}


def rock(seed):
    rnd = random.Random(seed)
    c = Canvas(22, 16)
    c.ellipse(11, 10, 9.5, 5.5, "r")
    c.ellipse(9, 8, 6, 3.2, "R")
    for _ in range(10):
        x, y = rnd.randrange(4, 18), rnd.randrange(5, 9)
        if c.get(x, y) in "rR":
            c.set(x, y, "m")
    for x in range(3, 19):
        if c.get(x, 14) == "r":
            c.set(x, 14, "d")
    return c.outlined()


ROCK = {"r": "#5B5663", "R": "#77727F", "d": "#46424E", "m": "#4C7442", "k": K}


def old_grave():
    rows = [
        "................",
        "......kkkk......",
        ".....kssssk.....",
        "....ksSSSssk....",
        "...ksSkkSSssk...",
        "...ksSSSSSssk...",
        "...ksSkSkSssk...",
        "...ksSSSSSssk...",
        "...kssSSSSssk...",
        "...kmsssssssk...",
        "...kmmssssssk...",
        "...ksmmsssmsk...",
        "..kkkkkkkkkkkk..",
        ".kgggggggggggggk",
        "..kkkkkkkkkkkkk.",
        "................",
    ]
    return Canvas.parse(rows)


GRAVE = {"s": "#6E6877", "S": "#8C8696", "m": "#4C7442", "g": "#2B4428", "k": K}


def bones():
    rows = [
        "..................",
        "...kk.......kk....",
        "..kwwk.....kwwk...",
        "..kwwkkkkkkkwwk...",
        "...kwwwwwwwwwk....",
        "..kwwkkkkkkkwwk...",
        "..kwwk..kk.kwwk...",
        "...kk..kwwk.kk....",
        "......kwddwk......",
        "......kwwwwk......",
        ".......kkkk.......",
        "..................",
    ]
    return Canvas.parse(rows)


BONES = {"w": "#E8E0CC", "d": "#1E1729", "k": K}


def signpost():
    rows = [
        "....................",
        "..kkkkkkkkkkkkkk....",
        ".kwWWWWWWWWWWWWwk...",
        ".kwWkWkkWWkWkWWwwk..",
        ".kwWWWWWWWWWWWWwk...",
        "..kkkkkkkkkkkkkk....",
        ".......kwWk.........",
        "...kkkkkwWkkkkkkk...",
        "..kwwWWWWWWWWWWwk...",
        ".kwwWkWkWWkkWWWwk...",
        "..kwwWWWWWWWWWWwk...",
        "...kkkkkwWkkkkkkk...",
        ".......kwWk.........",
        ".......kwWk.........",
        ".......kwWk.........",
        ".......kwWk.........",
        "......kgwWgk........",
        ".....kggggggk.......",
        "......kkkkkk........",
        "....................",
    ]
    return Canvas.parse(rows)


SIGN = {"w": "#5A4330", "W": "#7A5B40", "g": "#2B4428", "k": K}


def wall(seed):
    """A 20x64 strip (1.25x4 world units) of the graveyard's low side wall seen from above:
    rough capstones laid end to end, mossy in the joints; tiles top to bottom."""
    rnd = random.Random(seed)
    c = Canvas(20, 64)
    y = 0
    while y < 64:
        h = rnd.choice((7, 8, 9, 10))
        h = min(h, 64 - y)
        inset = rnd.choice((0, 1))
        for yy in range(y, y + h):
            for x in range(2 + inset, 18 - inset):
                c.set(x, yy, "s")
        # Light on the top-left of each stone, shade on its lower right.
        for x in range(3 + inset, 17 - inset):
            c.set(x, y + 1, "S")
        for yy in range(y + 1, y + h - 1):
            c.set(17 - inset, yy, "d")
        for x in range(2 + inset, 18 - inset):
            c.set(x, y + h - 1, "d")
        for _ in range(2):
            c.set(rnd.randrange(5, 15), rnd.randrange(y + 2, max(y + 3, y + h - 2)), "S")
        # The joint under it, dark with a tuft of moss.
        if y + h < 64:
            for x in range(2, 18):
                c.set(x, y + h, "k")
            if rnd.random() < 0.7:
                mx = rnd.randrange(4, 15)
                c.set(mx, y + h, "m")
                c.set(mx + 1, y + h, "m")
        y += h + 1
    for yy in range(64):
        c.set(1, yy, "k")
        c.set(18, yy, "k")
    return c


WALL = {"s": "#5F5A66", "S": "#7A7484", "d": "#46424E", "m": "#4C7442", "k": K}


def pillar():
    """The gate post at each top corner of the graveyard, capped, with a grave-green lantern."""
    rows = [
        "........kkkk........",
        ".......kGggGk.......",
        "......kGgWWgGk......",
        "......kGgWWgGk......",
        ".......kGggGk.......",
        "........kkkk........",
        "...kkkkkkkkkkkkkk...",
        "..kSSSSSSSSSSSSSsk..",
        "..kSsssssssssssssk..",
        "..kkkkkkkkkkkkkkkk..",
        "....ksSSSSSSSSsk....",
        "....ksSsssssssdk....",
        "....ksssssssssdk....",
        "....kkkkkkkkkkkk....",
        "....ksSSSSSSSSdk....",
        "....ksssssssssdk....",
        "....ksssmsssssdk....",
        "....kkkkkkkkkkkk....",
        "....ksSSSSSSSSdk....",
        "....ksssssssssdk....",
        "....ksmmsssssmdk....",
        "...kkkkkkkkkkkkkk...",
        "..kgggggggggggggggk.",
        "...kkkkkkkkkkkkkk...",
    ]
    return Canvas.parse(rows)


PILLAR = {"s": "#5F5A66", "S": "#7A7484", "d": "#46424E", "m": "#4C7442", "g": "#2B4428", "G": "#3E9E6A",
          "W": "#C6FFD9", "k": K}


def main():
    write_sprite(ROOT, "sprites/battlefield/road", ROAD, [road()])
    write_sprite(ROOT, "sprites/battlefield/road_end", ROAD, [road(end=True)])
    write_sprite(ROOT, "sprites/battlefield/dead_tree", TREE, [dead_tree(3)], pivot=(0.5, 0))
    write_sprite(ROOT, "sprites/battlefield/dead_tree_small", TREE, [dead_tree(9)], pivot=(0.5, 0))
    write_sprite(ROOT, "sprites/battlefield/rock", ROCK, [rock(5)], pivot=(0.5, 0))
    write_sprite(ROOT, "sprites/battlefield/old_grave", GRAVE, [old_grave()], pivot=(0.5, 0))
    write_sprite(ROOT, "sprites/battlefield/bones", BONES, [bones()])
    write_sprite(ROOT, "sprites/battlefield/signpost", SIGN, [signpost()], pivot=(0.5, 0))
    write_sprite(ROOT, "sprites/battlefield/wall_0", WALL, [wall(21)])
    write_sprite(ROOT, "sprites/battlefield/wall_1", WALL, [wall(22)])
    write_sprite(ROOT, "sprites/battlefield/wall_pillar", PILLAR, [pillar()], pivot=(0.5, 0))
    glow_player_sheets()  # the player's sheets keep their halo (glow.py); the moor has none


if __name__ == "__main__":
    main()
