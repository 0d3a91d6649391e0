"""The pixel art of the mutations: one icon per mutation (a tile with an emblem for each stat,
marks for the advanced, traded and unique ones), the six rarity badges the cards wear and the
tome's book. Written into content/sprites/mutations/. Run from anywhere:
python3 tools/art/mutations.py
"""
import math

from shapes import INK, both, disc, outline, over, polygon, render, ring, segment, star, write as write_sprite
from shapes import heart


def write(name, grid):
    write_sprite("sprites/mutations/" + name, grid)


TILE = "#2A1F3D"
TILE_RIM = "#4A3470"
TILE_SHADE = "#221933"

# ---- emblems: lists of (shape, colour), later ones drawn over earlier ones --------------------

BONE, BONE_SHADE = "#E8E2CC", "#B8AE92"
RED, RED_LIGHT = "#C8283E", "#FF7A8C"
EMBER, FLAME = "#F08A3C", "#F7E27A"
GREEN, GREEN_LIGHT = "#4FA83E", "#B6FF7A"
PURPLE, PURPLE_LIGHT = "#7B3FB0", "#C48AF0"
STEEL, STEEL_LIGHT = "#8FA3B8", "#DDE8F2"
BROWN = "#6B4A2E"
YELLOW = "#FFE24A"
ORANGE = "#FFA500"
CYAN = "#3FE0E8"

EMBLEMS = {
    "health": [(heart(), RED), (disc(0.36, 0.38, 0.07), RED_LIGHT)],
    "damage": [
        (segment(0.34, 0.66, 0.84, 0.16, 0.075), STEEL),
        (segment(0.40, 0.60, 0.82, 0.18, 0.025), STEEL_LIGHT),
        (segment(0.18, 0.54, 0.46, 0.82, 0.05), PURPLE),
        (segment(0.30, 0.70, 0.16, 0.84, 0.05), BROWN),
        (disc(0.13, 0.87, 0.07), PURPLE_LIGHT),
    ],
    "speed": [
        (polygon([(0.60, 0.04), (0.18, 0.56), (0.46, 0.56), (0.34, 0.96), (0.82, 0.40), (0.54, 0.40), (0.72, 0.04)]), FLAME),
        (polygon([(0.60, 0.10), (0.30, 0.50), (0.42, 0.50)]), "#FFFBE0"),
    ],
    "crit": [
        (lambda x, y: abs(y - 0.5) <= 0.30 * max(0.0, 1 - ((x - 0.5) / 0.46) ** 2), BONE),
        (disc(0.5, 0.5, 0.19), PURPLE),
        (disc(0.5, 0.5, 0.12), PURPLE_LIGHT),
        (lambda x, y: abs(x - 0.5) < 0.045 and abs(y - 0.5) < 0.15, RED),
    ],
    "range": [
        (segment(0.16, 0.84, 0.74, 0.26, 0.04), BROWN),
        (polygon([(0.92, 0.08), (0.56, 0.22), (0.78, 0.44)]), STEEL_LIGHT),
        (polygon([(0.10, 0.72), (0.24, 0.66), (0.18, 0.80)]), GREEN_LIGHT),
        (polygon([(0.28, 0.90), (0.34, 0.76), (0.20, 0.82)]), GREEN_LIGHT),
    ],
    "area": [(star(0.5, 0.5, 0.47, 0.24, 8), EMBER), (star(0.5, 0.5, 0.27, 0.13, 8, -math.pi / 2 + math.pi / 8), FLAME)],
    "doom": [
        (disc(0.5, 0.42, 0.34), BONE),
        (segment(0.5, 0.62, 0.5, 0.84, 0.2), BONE),
        (disc(0.36, 0.42, 0.1), INK),
        (disc(0.64, 0.42, 0.1), INK),
        (polygon([(0.5, 0.56), (0.43, 0.68), (0.57, 0.68)]), INK),
        (segment(0.38, 0.8, 0.38, 0.9, 0.025), INK),
        (segment(0.5, 0.8, 0.5, 0.9, 0.025), INK),
        (segment(0.62, 0.8, 0.62, 0.9, 0.025), INK),
    ],
    "life": [
        (ring(0.5, 0.28, 0.19, 0.09), GREEN),
        (segment(0.5, 0.44, 0.5, 0.92, 0.075), GREEN),
        (segment(0.22, 0.52, 0.78, 0.52, 0.07), GREEN),
        (segment(0.44, 0.56, 0.44, 0.88, 0.02), GREEN_LIGHT),
    ],
}

def tile(size, rim):
    """The icon's ground: a rounded dark tile with a rim in the given colour."""
    grid = [[None] * size for _ in range(size)]
    r = size * 0.18
    for j in range(size):
        for i in range(size):
            cx = min(max(i + 0.5, r), size - r)
            cy = min(max(j + 0.5, r), size - r)
            d = math.hypot(i + 0.5 - cx, j + 0.5 - cy)
            if d <= r:
                edge = i in (0, size - 1) or j in (0, size - 1) or d > r - 1.2
                grid[j][i] = rim if edge else (TILE_SHADE if j > size * 0.62 else TILE)
    return grid


# ---- the icons -----------------------------------------------------------------------------

SIZE = 32


def chevrons(colour):
    """Two upward chevrons in the top-right corner: an advanced mutation."""
    return [(both(polygon([(0.70, 0.20), (0.82, 0.08), (0.94, 0.20), (0.94, 0.27), (0.82, 0.15), (0.70, 0.27)]),
                  polygon([(0.70, 0.34), (0.82, 0.22), (0.94, 0.34), (0.94, 0.41), (0.82, 0.29), (0.70, 0.41)])), colour)]


def down_arrow():
    return [(polygon([(0.74, 0.76), (0.85, 0.94), (0.96, 0.76), (0.89, 0.76), (0.89, 0.56), (0.81, 0.56), (0.81, 0.76)]), RED)]


def sparkles():
    return [(star(0.14, 0.14, 0.11, 0.03, 4), ORANGE), (star(0.87, 0.13, 0.09, 0.025, 4), ORANGE)]


def emblem(name, box):
    return outline(render(EMBLEMS[name], SIZE, box))


def icon(file, main, rim=TILE_RIM, cost=None, marks=()):
    """A tile with the main emblem; with `cost`, the emblem shrinks up and left and the traded
    stat sits small in the bottom right with a red arrow; marks are drawn on top."""
    grid = tile(SIZE, rim)
    if cost is None:
        grid = over(grid, emblem(main, (0.12, 0.12, 0.88, 0.88)))
    else:
        grid = over(grid, emblem(main, (0.06, 0.06, 0.74, 0.74)))
        grid = over(grid, emblem(cost, (0.44, 0.56, 0.74, 0.86)))
        grid = over(grid, outline(render(down_arrow(), SIZE)))
    for m in marks:
        grid = over(grid, outline(render(m, SIZE)))
    write(file, grid)


STATS = ["health", "damage", "speed", "crit", "range", "area"]
for stat in STATS:
    icon(stat, stat)
    icon(stat + "_advance", stat, rim="#8C7A1E", marks=[chevrons(YELLOW)])
icon("life", "life", rim="#2E6B3A")
icon("glass_bones", "damage", rim="#8C7A1E", cost="health", marks=[chevrons(YELLOW)])
icon("frenzy_trade", "speed", rim="#8C7A1E", cost="damage", marks=[chevrons(YELLOW)])
icon("cataclysm", "area", rim="#9C5A10", cost="speed", marks=[sparkles()])
icon("titan_marrow", "health", rim="#9C5A10", cost="damage", marks=[sparkles()])
icon("blood_frenzy", "speed", rim="#9C5A10", cost="health", marks=[sparkles()])
icon("deathless_oath", "life", rim="#9C5A10", cost="damage", marks=[sparkles()])
icon("last_rites", "doom", rim="#9C5A10", marks=[sparkles()])

# ---- the rarity badges: one shape each, so rarity never rests on colour ----------------------

B = 16
BADGES = {
    "badge_common": [(disc(0.5, 0.5, 0.36), "#F4EEDD")],
    "badge_advance": [(polygon([(0.5, 0.06), (0.94, 0.5), (0.5, 0.94), (0.06, 0.5)]), YELLOW)],
    "badge_unique": [(star(0.5, 0.54, 0.48, 0.2, 5), ORANGE)],
    "badge_evolution": [(polygon([(0.5, 0.04), (0.94, 0.5), (0.66, 0.5), (0.66, 0.94), (0.34, 0.94), (0.34, 0.5), (0.06, 0.5)]), "#B6FF00")],
    "badge_hero": [(polygon([(0.06, 0.84), (0.06, 0.22), (0.3, 0.5), (0.5, 0.12), (0.7, 0.5), (0.94, 0.22), (0.94, 0.84)]), CYAN)],
    "badge_forbidden": [
        (both(disc(0.5, 0.42, 0.38), segment(0.5, 0.6, 0.5, 0.86, 0.2)), "#FF3030"),
        (disc(0.34, 0.42, 0.1), INK),
        (disc(0.66, 0.42, 0.1), INK),
        (polygon([(0.5, 0.56), (0.42, 0.7), (0.58, 0.7)]), INK),
    ],
}
for name, layers in BADGES.items():
    base = [(s, c) for s, c in layers if c != INK]
    holes = [(s, c) for s, c in layers if c == INK]
    grid = outline(render(base, B, (0.04, 0.04, 0.96, 0.96)))
    grid = over(grid, render(holes, B, (0.04, 0.04, 0.96, 0.96)))
    write(name, grid)

# ---- the tome ------------------------------------------------------------------------------

book = [
    (polygon([(0.14, 0.16), (0.5, 0.24), (0.86, 0.16), (0.86, 0.82), (0.5, 0.9), (0.14, 0.82)]), PURPLE),
    (polygon([(0.2, 0.22), (0.48, 0.29), (0.48, 0.82), (0.2, 0.76)]), BONE),
    (polygon([(0.52, 0.29), (0.8, 0.22), (0.8, 0.76), (0.52, 0.82)]), BONE),
    (segment(0.25, 0.38, 0.43, 0.42, 0.018), BONE_SHADE),
    (segment(0.25, 0.5, 0.43, 0.54, 0.018), BONE_SHADE),
    (segment(0.25, 0.62, 0.43, 0.66, 0.018), BONE_SHADE),
    (star(0.66, 0.52, 0.13, 0.05, 5), GREEN),
]
write("tome", outline(render(book, 24, (0.02, 0.02, 0.98, 0.98))))
