"""Writes the art of the pages between battles: the overlords' champions (the Plague Mother, the
Bone Tyrant and the Nameless One), the artifacts' icons, the offering level marks and the crests
and auras of offered minions, the title screen's selection ring and the pages' icons. Run from
the repository root: python3 tools/art/progression.py"""

import math
import sys

from glow import glow_player_sheets
from pixels import Canvas, write_sprite

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"
K = "#1B1426"

# ---- overlords ------------------------------------------------------------------------------

OW, OH = 30, 34


def plague_mother(stride=0, bob=0, lift=0, flash=False):
    """A hunched crone in a bruise-purple shroud with a censer of green fumes."""
    c = Canvas(OW, OH)
    b = bob
    for y in range(9 + b, 32):  # the shroud, wide and ragged at the hem
        half = 5 + (y - 9 - b) * 5 // 13
        c.rect(14 - half, y, 14 + half - 1, y, "P" if (y + 2) % 5 else "p")
    for x in range(5, 25, 3):  # ragged hem
        c.set(x, 32, "p")
    for x0, dx in ((10, -stride), (16, stride)):  # feet
        c.rect(x0 + dx, 32, x0 + dx + 2, 33, "b")
    c.ellipse(14, 8 + b, 5.0, 5.5, "P")  # the hood
    c.ellipse(14, 9 + b, 3.0, 3.2, "D")
    c.rect(12, 8 + b, 16, 10 + b, "f")  # the face
    c.set(13, 9 + b, "e")
    c.set(15, 9 + b, "e")
    c.rect(13, 11 + b, 15, 11 + b, "D")
    c.rect(5, 18 + b, 8, 19 + b, "f")  # the left hand, clawed
    # The censer on its chain, swinging up to attack.
    cy = 20 + b - lift * 2
    c.rect(23, 14 + b, 23, cy, "S")
    c.ellipse(23.5, cy + 2.5, 2.6, 2.4, "L")
    c.rect(22, cy + 1, 25, cy + 3, "G" if not flash else "W")
    for i, (dx, dy) in enumerate(((-2, -3), (1, -5), (3, -3), (-1, -7))):
        c.set(23 + dx, cy + dy - (1 if flash else 0), "g" if i % 2 else "G")
    return c.outlined()


def bone_tyrant(stride=0, bob=0, lift=0, flash=False):
    """A towering skeleton king in a crown of ribs, with a great bone sword."""
    c = Canvas(OW, OH)
    b = bob
    c.rect(9, 12 + b, 19, 24, "R")  # the royal tabard
    c.rect(10, 13 + b, 11, 23, "r")
    c.rect(13, 13 + b, 15, 24, "w")  # the spine showing through
    for y in range(14 + b, 23, 2):
        c.rect(11, y, 17, y, "w")
    for x0, dx in ((10, -stride), (16, stride)):  # bone legs
        c.rect(x0 + dx, 24, x0 + dx + 1, 31, "w")
        c.rect(x0 + dx - 1, 31, x0 + dx + 2, 32, "s")
    c.ellipse(8, 13 + b, 3.0, 2.4, "s")  # shoulder bones
    c.ellipse(20, 13 + b, 3.0, 2.4, "s")
    c.ellipse(14, 7 + b, 4.6, 4.8, "w")  # the skull
    c.rect(11, 7 + b, 12, 8 + b, "D")
    c.rect(16, 7 + b, 17, 8 + b, "D")
    c.set(11, 7 + b, "e")
    c.set(17, 7 + b, "e")
    c.rect(12, 10 + b, 16, 10 + b, "D")
    for x in range(10, 19, 2):  # the crown of ribs
        c.rect(x, 1 + b, x, 3 + b, "Y")
    c.rect(10, 3 + b, 18, 3 + b, "Y")
    # The great sword, raised to strike.
    sy = 4 + b - lift
    c.rect(24, sy, 25, 27 - lift, "w")
    c.rect(22, 18 + b - lift, 27, 18 + b - lift, "s")
    c.rect(24, 19 + b - lift, 25, 22 + b - lift, "S")
    if flash:
        for dy in range(sy, sy + 6):
            c.set(26, dy, "W")
    return c.outlined()


def nameless(stride=0, bob=0, lift=0, flash=False):
    """The Nameless One, still on its way: a shape of mist and three eyes."""
    c = Canvas(OW, OH)
    b = bob
    for y in range(4 + b, 33):
        half = int(6 + 4 * math.sin((y - 4) / 29 * math.pi))
        c.rect(15 - half, y, 15 + half - 1, y, "M" if y % 3 else "m")
    for x, y in ((12, 10), (15, 8), (18, 10)):
        c.rect(x, y + b, x + 1, y + 1 + b, "e")
    return c.outlined()


def write_overlord(asset, draw, palette):
    frames = [draw(), draw(bob=1),
              draw(stride=1), draw(bob=1), draw(stride=-1), draw(bob=1),
              draw(lift=2), draw(lift=3, flash=True), draw(lift=1)]
    animations = {"idle": {"frames": [0, 1], "fps": 2}, "walk": {"frames": [2, 3, 4, 5], "fps": 6},
                  "attack": {"frames": [6, 7, 8], "fps": 8}}
    palette = dict(palette, k=K, D="#120D19", W="#FFFFFF")
    write_sprite(ROOT, asset, palette, frames, pivot=(0.5, 0), animations=animations)


def write_overlords():
    write_overlord("sprites/units/plague_mother", plague_mother,
                   {"P": "#5B3A86", "p": "#3F2557", "f": "#C9C3B0", "e": "#B6FF7A", "b": "#2A2118",
                    "S": "#6B4A2E", "L": "#3A3238", "G": "#6FD35A", "g": "#B6FF7A"})
    write_overlord("sprites/units/bone_tyrant", bone_tyrant,
                   {"R": "#8E1F2E", "r": "#5E1420", "w": "#E8E2CC", "s": "#A89F8A", "e": "#FF6B7A",
                    "Y": "#D9A93A", "S": "#6B4A2E"})
    write_overlord("sprites/units/nameless_one", nameless, {"M": "#4A5A7A", "m": "#36425C", "e": "#C9D6FF"})


# ---- icons (16 x 16 unless said) ------------------------------------------------------------

def icon(draw, size=16):
    c = Canvas(size, size)
    draw(c)
    return c.outlined()


def write_icon(asset, draw, palette, size=16):
    write_sprite(ROOT, asset, dict(palette, k=K), [icon(draw, size)])


def lantern(c):
    c.rect(7, 1, 8, 2, "S")
    c.rect(5, 3, 10, 3, "L")
    c.rect(5, 4, 10, 11, "L")
    c.rect(6, 5, 9, 10, "G")
    c.rect(7, 6, 8, 9, "W")
    c.rect(4, 12, 11, 13, "L")


def bell(c):
    c.rect(7, 1, 8, 2, "S")
    for y in range(3, 12):
        half = 2 + (y - 3) * 4 // 8
        c.rect(8 - half, y, 7 + half, y, "Y" if y < 10 else "y")
    c.rect(2, 12, 13, 12, "y")
    c.rect(7, 13, 8, 14, "S")


def purse(c):
    c.ellipse(8, 10, 5.5, 4.5, "B")
    c.rect(6, 4, 9, 6, "b")
    c.rect(5, 3, 10, 3, "S")
    c.rect(6, 9, 9, 11, "G")  # an essence gem sewn on
    c.set(7, 9, "W")


def crown(c):
    for x in (3, 7, 11):
        c.rect(x, 3, x + 1, 8, "Y")
        c.set(x, 2, "R")
    c.rect(3, 8, 12, 12, "Y")
    c.rect(4, 10, 11, 10, "y")
    c.set(7, 10, "R")
    c.set(8, 10, "R")


def ledger(c):
    c.rect(3, 2, 12, 13, "B")
    c.rect(4, 3, 11, 12, "w")
    for y in (5, 7, 9):
        c.rect(5, y, 10, y, "s")
    c.rect(7, 11, 8, 12, "G")
    c.rect(3, 2, 3, 13, "b")


def mantle(c):
    c.rect(4, 3, 11, 4, "y")
    for y in range(5, 14):
        half = 4 + (y - 5) // 3
        c.rect(8 - half, y, 7 + half, y, "C" if y % 3 else "c")
    c.rect(7, 3, 8, 5, "Y")


def mark_full(c):
    c.ellipse(8, 8, 6.5, 6.5, "Y")
    c.ellipse(8, 8, 4.0, 4.0, "y")
    c.rect(7, 4, 8, 12, "Y")
    c.rect(4, 7, 11, 8, "Y")


def mark_empty(c):
    c.ellipse(8, 8, 6.5, 6.5, "G", ring=0.3)


def chest(c):
    c.rect(2, 6, 13, 13, "B")
    c.rect(2, 4, 13, 6, "b")
    c.rect(2, 9, 13, 9, "Y")
    c.rect(7, 8, 8, 11, "Y")
    c.rect(4, 2, 11, 3, "G")  # glow spilling out
    c.set(6, 1, "W")
    c.set(9, 1, "W")


def crisis(c):
    # A skull wreathed in flame.
    for x, h in ((2, 5), (4, 8), (6, 10), (8, 11), (10, 9), (12, 6)):
        c.rect(x, 14 - h, x + 1, 13, "O")
    c.ellipse(8, 9, 4.0, 4.0, "w")
    c.rect(6, 8, 7, 9, "D")
    c.rect(9, 8, 10, 9, "D")
    c.rect(7, 12, 9, 12, "D")


def check(c):
    for i in range(4):
        c.rect(3 + i, 8 + i, 4 + i, 9 + i, "G")
    for i in range(7):
        c.rect(7 + i, 10 - i, 8 + i, 11 - i, "G")


def gear(c):
    # A cog: eight teeth round a wheel with a hole through it.
    for x0, y0, x1, y1 in ((7, 1, 8, 2), (7, 13, 8, 14), (1, 7, 2, 8), (13, 7, 14, 8),
                           (3, 3, 4, 4), (11, 3, 12, 4), (3, 11, 4, 12), (11, 11, 12, 12)):
        c.rect(x0, y0, x1, y1, "s")
    c.ellipse(8, 8, 5.5, 5.5, "w")
    c.ellipse(8, 8, 5.5, 5.5, "s", ring=0.2)
    c.ellipse(8, 8, 2.0, 2.0, "D")


def write_icons():
    pal = {"S": "#6B4A2E", "L": "#3A3238", "G": "#6FD35A", "g": "#B6FF7A", "W": "#FFFFFF", "Y": "#F2D94A",
           "y": "#C9A52A", "B": "#5A3A2A", "b": "#3E2A1E", "w": "#E8E2CC", "s": "#A89F8A", "R": "#B3263A",
           "C": "#2E5A3A", "c": "#24482E", "O": "#F2A33A", "D": "#120D19"}
    for name, draw in (("soul_lantern", lantern), ("mourning_bell", bell), ("gravediggers_purse", purse),
                       ("crown_of_cinders", crown), ("ledger_of_souls", ledger), ("wardens_mantle", mantle)):
        write_icon(f"sprites/artifacts/{name}", draw, pal)
    # White and light grey, so the marks take the colour the page gives them.
    write_icon("sprites/ui/mark_bought", mark_full, dict(pal, Y="#FFFFFF", y="#C8C8C8"))
    write_icon("sprites/ui/mark_empty", mark_empty, {"G": "#FFFFFF"})
    write_icon("sprites/ui/reward_chest", chest, pal)
    write_icon("sprites/ui/crisis", crisis, pal)
    write_icon("sprites/ui/equipped", check, pal)
    write_icon("sprites/ui/gear", gear, pal)


# ---- glows, rings and rays ------------------------------------------------------------------

def write_effects():
    # The ring under the selected figure on the title screen (a world sprite: 3 units across).
    ring = Canvas(48, 16)
    ring.ellipse(24, 8, 23, 7.5, "G", ring=0.22)
    ring.ellipse(24, 8, 20, 6.0, "g", ring=0.12)
    write_sprite(ROOT, "sprites/ui/selection_ring", {"G": "#B6FF7AE0", "g": "#6FD35A80"}, [ring])
    # A soft round glow for the pages' icons and the reward circle.
    glow = Canvas(32, 32)
    for r, ch in ((15.5, "a"), (12, "b"), (8, "c")):
        glow.ellipse(16, 16, r, r, ch)
    write_sprite(ROOT, "sprites/ui/glow", {"a": "#FFFFFF30", "b": "#FFFFFF60", "c": "#FFFFFFA0"}, [glow])
    # The ray behind a revealed reward: eight spokes.
    ray = Canvas(32, 32)
    for i in range(8):
        ang = i * math.pi / 4
        for t in range(4, 16):
            ray.set(int(16 + math.cos(ang) * t), int(16 + math.sin(ang) * t), "a" if t > 10 else "b")
    write_sprite(ROOT, "sprites/ui/loot_ray", {"a": "#F2D94A60", "b": "#F2D94AB0"}, [ray])
    # Offered minions: a crest over the head (bronze, silver, gold) and an aura at the feet.
    for level, (light, dark) in enumerate((("#D08A4A", "#8A5A2E"), ("#E0E4EA", "#9AA2B0"), ("#F2D94A", "#C9A52A")), 1):
        crest = Canvas(9, 6)
        for x in range(1, 8, 3):
            crest.rect(x, 0 if x == 4 else 1, x, 3, "a")
        crest.rect(1, 3, 7, 4, "b")
        for i in range(level):
            crest.set(2 + i * 2, 4, "a")
        write_sprite(ROOT, f"sprites/units/upgrades/crest_{level}", {"a": light, "b": dark, "k": K}, [crest.outlined()])
    aura = Canvas(24, 8)
    aura.ellipse(12, 4, 11.5, 3.6, "a")
    aura.ellipse(12, 4, 8, 2.4, "b")
    write_sprite(ROOT, "sprites/units/upgrades/aura", {"a": "#6FD35A50", "b": "#B6FF7A70"}, [aura])


if __name__ == "__main__":
    write_overlords()
    write_icons()
    write_effects()
    glow_player_sheets()  # the champions glow as the player's side does (glow.py)
