"""The pixel art of the abilities' effects and of their projectiles, written into
content/sprites/fx/ and content/sprites/projectiles/. Run from anywhere: python3 tools/art/fx.py

Rings share the shape of the heal ring (drawn for a radius of one world unit) in colours of
their own; the rest is drawn here or traced from the units' own pictures.
"""
import json
import math
import os

from spritegen import ROOT, write

K = "#1B1426"
BURST = {"burst": {"frames": [0, 1, 2, 3, 4], "fps": 16, "loop": False}}


def load(path):
    with open(os.path.join(ROOT, "content", path)) as f:
        return json.load(f)


# ---- rings: the heal ring's shape, recoloured ----------------------------------------------

ring = load("sprites/fx/heal_ring.json")
RINGS = {
    "fire_ring": {"o": "#F08A3C", "c": "#F7E27AC0", "a": "#B3263A90", "b": "#F08A3C40"},
    "dark_ring": {"o": "#6FD35A", "c": "#B6FF7AA0", "a": "#6B3F8C90", "b": "#6B3F8C40"},
    "holy_ring": {"o": "#E3B341", "c": "#FFF6D8B0", "a": "#E3B34180", "b": "#F7E27A40"},
    "shriek_ring": {"o": "#7FB8E6", "c": "#CFEFFFA0", "a": "#3C5A8C70", "b": "#CFEFFF30"},
}
for name, palette in RINGS.items():
    write(f"sprites/fx/{name}.json", palette, ring["frames"], BURST, pivot=(0.5, 0.5))


# ---- the charge's trail: speed lines from where a charge to the right starts, brightest where
# the charger has got to, shrinking after it --------------------------------------------------

def streaks(length, fade):
    rows = []
    lines = {1: 0.55, 3: 0.95, 5: 0.75, 7: 0.45}
    for y in range(9):
        r = ["."] * length
        if y in lines:
            n = int(length * lines[y] * fade)
            for x in range(length - n, length):
                r[x] = "w" if x > length - n * 0.35 else ("s" if x > length - n * 0.7 else "d")
        elif y in (2, 4, 6) and fade > 0.6:
            for x in range(length - 5, length):
                r[x] = "d"
        rows.append("".join(r))
    return rows


write("sprites/fx/charge_trail.json", {"w": "#F4F0E0E0", "s": "#C9D2DCA0", "d": "#B08A6A60"},
      [streaks(40, f) for f in (1.0, 0.85, 0.6, 0.35)],
      {"burst": {"frames": [0, 1, 2, 3], "fps": 10, "loop": False}}, pivot=(0.0, 0.5))


# ---- the haunt: the banshee's ghost where it leaves, fading -----------------------------------

banshee = load("sprites/units/banshee.json")["frames"][0]
levels = [("C", "B", "#E4F6FFD0", "#A8D4F0B0"), ("D", "E", "#E4F6FF90", "#A8D4F070"), ("F", "G", "#E4F6FF50", "#A8D4F038")]
ghost_palette = {}
ghost_frames = []
for light, dark, lc, dc in levels:
    ghost_palette[light] = lc
    ghost_palette[dark] = dc
    frame = []
    for r in banshee:
        frame.append("".join(light if c in "cke" else (dark if c in "bBK" else ".") for c in r))
    ghost_frames.append(frame)
# Each fainter frame drifts a pixel up.
ghost_frames = [f[i:] + ["." * len(f[0])] * i for i, f in enumerate(ghost_frames)]
write("sprites/fx/haunt_ghost.json", ghost_palette, ghost_frames,
      {"fade": {"frames": [0, 1, 2], "fps": 6, "loop": False}}, pivot=(0.5, 0.0))


# ---- small pieces ---------------------------------------------------------------------------

def star(size, arms, fill):
    c = size // 2
    rows = [["."] * size for _ in range(size)]
    for i in range(-arms, arms + 1):
        for x, y in ((c + i, c), (c, c + i)):
            rows[y][x] = "w" if abs(i) <= arms // 3 else fill
    for i in range(-(arms // 2), arms // 2 + 1):
        for x, y in ((c + i, c + i), (c + i, c - i)):
            if rows[y][x] == ".":
                rows[y][x] = fill
    return ["".join(r) for r in rows]


write("sprites/fx/blink.json", {"w": "#F4FBFF", "b": "#7FB8E6C0", "B": "#3C5A8C80"},
      [star(11, 5, "b"), star(11, 4, "b"), star(11, 3, "B"), star(11, 1, "B")],
      {"burst": {"frames": [0, 1, 2, 3], "fps": 14, "loop": False}}, pivot=(0.5, 0.5))

write("sprites/fx/reflect_flash.json", {"w": "#FFFFFF", "y": "#F7E27AD0", "o": "#E3B34180"},
      [star(9, 4, "y"), star(9, 3, "o")], {"burst": {"frames": [0, 1], "fps": 10, "loop": False}}, pivot=(0.5, 0.5))

write("sprites/fx/bone.json", {"k": K, "w": "#E8E2CC", "W": "#B9B29A"}, [[
    ".kk.....kk.",
    "kwwkkkkkwwk",
    ".kWwwwwwWk.",
    "kwwkkkkkwwk",
    ".kk.....kk.",
]], pivot=(0.5, 0.5))

write("sprites/fx/blood_drop.json", {"r": "#B3263A", "R": "#6E1424", "w": "#F4A0A0"}, [[
    ".r.",
    "rwr",
    "rRr",
    ".R.",
]], pivot=(0.5, 0.5))

write("sprites/fx/egg_shell.json", {"w": "#E8E2CC", "g": "#B6FF7A"}, [[
    "ww.",
    "wgw",
    ".ww",
]], pivot=(0.5, 0.5))

write("sprites/fx/egg_sac.json", {"k": K, "w": "#E8E2CC", "W": "#B9B29A", "g": "#6FD35A", "e": "#B6FF7A"}, [
    ["....kkkk....", "..kkwwwwkk..", ".kwwWwwgwwk.", ".kwgwwWwwwk.", "kwwwwgwwWwwk", "kwWwwwwgwwwk",
     "kwwgwwWwwgwk", ".kwwwwwwwwk.", "..kkwwwwkk..", "....kkkk...."],
    ["....kkkk....", "..kkwwwwkk..", ".kwwWw.gwwk.", ".kwgw.eWwwk.", "kwwww.e.Wwwk", "kwWww.ewwwwk",
     "kwwgwwWwwgwk", ".kwwwwwwwwk.", "..kkwwwwkk..", "....kkkk...."],
    ["....kk......", "..kkw.....k.", ".kww....wwk.", ".kw.......k.", "kw.........k", "kw.........k",
     "kwwg....wgwk", ".kwww..wwwk.", "..kkwwwwkk..", "....kkkk...."],
], {"hatch": {"frames": [0, 1, 2], "fps": 8, "loop": False}}, pivot=(0.5, 0.3))

write("sprites/fx/blight_skull.json", {"k": K, "g": "#6FD35A", "G": "#2F6B3A", "e": "#E8FFD0"}, [
    ["...kkkkk...", "..kgggggk..", ".kgggggggk.", ".kgkkgkkgk.", ".kgkegkegk.", ".kgggkgggk.", "..kgkgkgk..",
     "..kkgkgkk..", "...kkkkk..."],
    ["...........", "...GGGGG...", "..GgGgGgG..", "..GkGgGkG..", "..GeGgGeG..", "..GgGkGgG..", "...GgGgG...",
     "....GGG....", "..........."],
], {"fade": {"frames": [0, 1], "fps": 5, "loop": False}}, pivot=(0.5, 0.5))


def rays(size, length, thin):
    c = size / 2 - 0.5
    rows = [["."] * size for _ in range(size)]
    for a in range(0, 360, 30):
        t = math.radians(a)
        for d in range(2, length):
            x, y = round(c + math.cos(t) * d), round(c + math.sin(t) * d)
            if 0 <= x < size and 0 <= y < size:
                rows[y][x] = "w" if d < length * 0.4 else ("y" if d < length * 0.75 or not thin else "o")
    for y in range(size):
        for x in range(size):
            if (x - c) ** 2 + (y - c) ** 2 <= 3:
                rows[y][x] = "w"
    return ["".join(r) for r in rows]


write("sprites/fx/blessing_burst.json", {"w": "#FFFFFF", "y": "#F7E27AD0", "o": "#E3B34170"},
      [rays(25, 6, False), rays(25, 10, False), rays(25, 12, True), rays(25, 12, True)],
      {"burst": {"frames": [0, 1, 2, 3], "fps": 10, "loop": False}}, pivot=(0.5, 0.5))


# ---- the slam: a crack in the ground, drawn for a radius of one world unit --------------------

def crack(size, reach):
    c = size // 2
    rows = [["."] * size for _ in range(size)]
    for a in (10, 75, 140, 200, 255, 320):
        t = math.radians(a)
        for d in range(0, int(c * reach)):
            wobble = math.sin(d * 1.3 + a) * 1.2
            x = round(c + math.cos(t) * d - math.sin(t) * wobble)
            y = round(c + math.sin(t) * d + math.cos(t) * wobble)
            if 0 <= x < size and 0 <= y < size:
                rows[y][x] = "k"
                if d > 2 and 0 <= y - 1:
                    if rows[y - 1][x] == ".":
                        rows[y - 1][x] = "d"
    for y in range(size):
        for x in range(size):
            r2 = (x - c) ** 2 + (y - c) ** 2
            if r2 <= 4:
                rows[y][x] = "k"
            elif reach > 0.6 and (c * reach - 1.5) ** 2 <= r2 <= (c * reach) ** 2 and rows[y][x] == ".":
                rows[y][x] = "D"
    return ["".join(r) for r in rows]


write("sprites/fx/slam_crack.json", {"k": "#E0C49AD0", "d": "#5A4530B0", "D": "#C8A57A70"},
      [crack(33, 0.45), crack(33, 0.8), crack(33, 1.0), crack(33, 1.0)],
      {"burst": {"frames": [0, 1, 2, 3], "fps": 16, "loop": False}}, pivot=(0.5, 0.5))


# ---- projectiles ------------------------------------------------------------------------------

write("sprites/projectiles/silver_stake.json", {"k": K, "s": "#E8EEF4", "S": "#9AA4B1", "t": "#8A6A4A"}, [[
    ".kkk.......",
    "kttkkkkkkk.",
    "kttSsssssSk",
    "kttkkkkkkk.",
    ".kkk.......",
]], pivot=(0.5, 0.5))

# A spectral arrow: the bone arrow's shape in ghostly green.
arrow = load("sprites/projectiles/bone_arrow.json")
ghostly = {"k": "#1B1426A0", "w": "#D8FFC8", "W": "#6FD35A", "b": "#6FD35A", "B": "#2F6B3A", "g": "#B6FF7A"}
palette = {c: ghostly.get(c, "#B6FF7AC0") for c in arrow["palette"]}
write("sprites/projectiles/spectral_arrow.json", palette, arrow.get("frames") or [arrow["rows"]],
      arrow.get("animations"), pivot=tuple(arrow.get("pivot", (0.5, 0.5))))
