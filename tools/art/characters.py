"""Writes the necromancers' figures (one sheet each, told apart by robe, gem and headwear) and
the overlord's champion, the Grave Warden. Run from the repository root:
python3 tools/art/characters.py"""

import sys

from glow import glow_player_sheets
from pixels import Canvas, write_sprite

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"
K = "#1B1426"

# ---- the necromancers ---------------------------------------------------------------------

W, H, TOP = 22, 28, 4  # TOP: rows left above the hood for hats and crowns


def necromancer_base(feet=((4, 5), (9, 10)), staff_lift=0, flash=False):
    c = Canvas(W, H)
    # The robe, widening to the hem, with the shadowed left side and the trim down the front.
    for y in range(TOP + 10, TOP + 22):
        half = 4 + (y - TOP - 10) * 3 // 11
        for x in range(8 - half, 8 + half):
            ch = "h" if x < 8 - half + 2 else "H"
            if x == 8:
                ch = "T"
            c.set(x, y, ch)
    c.rect(5, TOP + 13, 11, TOP + 13, "T")  # the belt
    # The hood and the skull face inside it.
    c.ellipse(8, TOP + 7, 4.6, 4.8, "H")
    c.ellipse(8, TOP + 8, 2.7, 3.0, "D")
    c.rect(7, TOP + 7, 9, TOP + 9, "f")
    c.set(6, TOP + 8, "f")
    c.set(10, TOP + 8, "f")
    c.set(7, TOP + 8, "e")
    c.set(9, TOP + 8, "e")
    c.set(8, TOP + 10, "f")
    # Feet.
    for x0, x1 in feet:
        c.rect(x0, TOP + 22, x1, TOP + 22, "b")
    # The staff and its gem, held in the right hand.
    sy = TOP + 4 - staff_lift
    c.rect(17, sy, 17, TOP + 22 - staff_lift, "S")
    c.ellipse(17.5, sy - 1.5, 2.2, 2.2, "G")
    c.set(17, sy - 2, "W" if flash else "g")
    c.set(16, sy - 2, "g")
    c.rect(14, TOP + 12 - staff_lift, 16, TOP + 12 - staff_lift, "f")  # the hand
    if flash:
        for dx, dy in ((-3, -3), (3, -3), (0, -5), (-4, 0), (4, 0)):
            c.set(17 + dx, sy - 1 + dy, "W")
    return c


def add_headwear(c, kind):
    if kind == "hat":  # a pointed hat over the hood
        for i in range(8):
            half = 1 + i * 5 // 8
            c.rect(8 - half, TOP - 3 + i, 8 + half - 1, TOP - 3 + i, "A")
        c.rect(2, TOP + 4, 13, TOP + 4, "A")
        c.rect(5, TOP + 3, 10, TOP + 3, "B")
    elif kind == "crown":
        c.rect(5, TOP + 2, 11, TOP + 3, "A")
        for x in (5, 8, 11):
            c.rect(x, TOP, x, TOP + 1, "A")
        c.set(8, TOP + 2, "B")
    elif kind == "horns":
        for x, d in ((4, -1), (12, 1)):
            c.set(x, TOP + 3, "A")
            c.set(x + d, TOP + 2, "A")
            c.set(x + d, TOP + 1, "A")
            c.set(x + 2 * d, TOP, "A")
    elif kind == "cowl":  # a hood with a tall point
        c.rect(7, TOP, 9, TOP + 2, "H")
        c.set(8, TOP - 1, "H")
    elif kind == "crown_horns":
        add_headwear(c, "crown")
        add_headwear(c, "horns")
    return c


def necromancer_frames(kind):
    def figure(**kw):
        return add_headwear(necromancer_base(**kw), kind).outlined()

    idle0 = figure()
    idle1 = idle0.shifted(0, 1, 0, TOP + 21)
    walk = [figure(feet=((3, 4), (10, 11))), figure().shifted(0, 1, 0, TOP + 21), figure(feet=((5, 6), (8, 9))),
            figure().shifted(0, 1, 0, TOP + 21)]
    attack = [figure(staff_lift=2), figure(staff_lift=3, flash=True), figure(staff_lift=1)]
    frames = [idle0, idle1] + walk + attack
    animations = {"idle": {"frames": [0, 1], "fps": 2}, "walk": {"frames": [2, 3, 4, 5], "fps": 6},
                  "attack": {"frames": [6, 7, 8], "fps": 8}}
    return frames, animations


# name: robe, shadow, trim, gem, gem glow, eyes, headwear colour, its band, kind
NECROMANCERS = {
    "mortis": ("#5B3A86", "#3F2557", "#B6FF7A", "#3E9E6A", "#B6FF7A", "#B6FF7A", "#5B3A86", "#B6FF7A", "hood"),
    "sable": ("#2F6F73", "#1F4A4D", "#C9A6FF", "#6E4A98", "#E2CCFF", "#C9A6FF", "#25393F", "#C9A6FF", "hat"),
    "crowley": ("#CFC6AE", "#9E957F", "#6B4A2E", "#8E6B3A", "#F2D28A", "#F2A33A", "#E8E2CC", "#6B4A2E", "horns"),
    "vespera": ("#8E1F2E", "#5E1420", "#F4D27A", "#B3263A", "#FFB3BD", "#FF6B7A", "#D9A93A", "#FFF2B0", "crown"),
    "ash": ("#3A3238", "#262126", "#F2A33A", "#C2561F", "#FFC46B", "#FF8A3A", "#3A3238", "#F2A33A", "cowl"),
    "ysolde": ("#27336B", "#1A2249", "#C9D6FF", "#6E86D6", "#E6EEFF", "#B8CCFF", "#B8C2D6", "#FFFFFF", "crown"),
    "grimwald": ("#2E4A2B", "#1F331D", "#B9B29A", "#6FD35A", "#D9FF8A", "#D9FF8A", "#1F2A1E", "#B9B29A", "hat"),
    "hollow_king": ("#1E1729", "#120D19", "#D9A93A", "#D9A93A", "#FFF2B0", "#FF4A4A", "#D9A93A", "#FFF2B0", "crown_horns"),
}


def write_necromancers():
    for name, (robe, shade, trim, gem, glow, eyes, hat, band, kind) in NECROMANCERS.items():
        frames, animations = necromancer_frames(kind)
        palette = {"H": robe, "h": shade, "T": trim, "G": gem, "g": glow, "e": eyes, "A": hat, "B": band,
                   "D": "#120D19", "f": "#E8E2CC", "b": "#2A2118", "S": "#6B4A2E", "W": "#FFFFFF", "k": K}
        write_sprite(ROOT, f"sprites/necromancers/{name}", palette, frames, pivot=(0.5, 0), animations=animations)


# ---- the Grave Warden (the overlord's champion) ------------------------------------------------

WW, WH = 30, 34


def warden(stride=0, bob=0, lift=0, flash=False):
    c = Canvas(WW, WH)
    b = bob
    # The cape behind, grave green.
    for y in range(11 + b, 29):
        half = 6 + (y - 11 - b) // 3
        c.rect(13 - half, y, 13 + half - 1, y, "C" if y % 4 else "c")
    # Legs in greaves.
    for x0, dx in ((9, -stride), (15, stride)):
        c.rect(x0 + dx, 24, x0 + dx + 3, 31, "A")
        c.rect(x0 + dx, 31, x0 + dx + 4, 32, "a")
    # The breastplate with a bone rib motif.
    c.rect(7, 12 + b, 19, 24, "A")
    c.rect(8, 13 + b, 9, 23, "a")
    for y in range(15 + b, 22, 2):
        c.rect(11, y, 16, y, "w")
    c.rect(13, 14 + b, 14, 22, "w")
    c.rect(7, 23, 19, 24, "B")  # the belt
    # Pauldrons.
    c.ellipse(7, 13 + b, 3.2, 2.6, "a")
    c.ellipse(20, 13 + b, 3.2, 2.6, "a")
    # The helm with the skull behind its visor and two green eyes.
    c.ellipse(13.5, 7 + b, 5.2, 5.4, "A")
    c.rect(10, 6 + b, 17, 9 + b, "w")
    c.rect(10, 7 + b, 17, 7 + b, "D")
    c.set(11, 7 + b, "e")
    c.set(12, 7 + b, "e")
    c.set(15, 7 + b, "e")
    c.set(16, 7 + b, "e")
    c.rect(12, 10 + b, 15, 10 + b, "w")
    c.rect(13, 1 + b, 14, 2 + b, "a")  # the helm's crest
    # The soul lantern on its pole, in the right hand.
    ly = 5 + b - lift
    c.rect(25, ly + 4, 25, 31 - lift, "S")
    c.rect(23, ly, 27, ly + 4, "L")
    c.rect(24, ly + 1, 26, ly + 3, "W" if flash else "e")
    c.rect(22, 16 + b - lift, 24, 17 + b - lift, "w")  # the gauntlet
    if flash:
        for dx, dy in ((-3, -2), (3, -2), (0, -4), (-4, 2), (4, 2)):
            c.set(25 + dx, ly + 2 + dy, "W")
    return c.outlined()


def write_warden():
    frames = [warden(), warden(bob=1),
              warden(stride=1), warden(bob=1), warden(stride=-1), warden(bob=1),
              warden(lift=2), warden(lift=3, flash=True), warden(lift=1)]
    animations = {"idle": {"frames": [0, 1], "fps": 2}, "walk": {"frames": [2, 3, 4, 5], "fps": 6},
                  "attack": {"frames": [6, 7, 8], "fps": 8}}
    palette = {"A": "#4B3F63", "a": "#6B5A8C", "B": "#2A2118", "C": "#2E5A3A", "c": "#24482E", "w": "#E8E2CC",
               "D": "#120D19", "e": "#B6FF7A", "S": "#6B4A2E", "L": "#3A3238", "W": "#FFFFFF", "k": K}
    write_sprite(ROOT, "sprites/units/grave_warden", palette, frames, pivot=(0.5, 0), animations=animations)


if __name__ == "__main__":
    write_necromancers()
    write_warden()
    glow_player_sheets()  # the champions glow as the player's side does (glow.py)
