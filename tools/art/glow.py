"""The necromancer's side glows: every sheet a player-side unit wears (the sheets the templates
under content/templates/units/player/ animate) gets a faint green halo one pixel outside its dark
outline, so a minion reads as the player's by its outline as well as by its colours; the living
keep the bare outline. Each frame grows by a pixel on the left, the right and the top (the feet
stay on the ground line, the pivot's centre stays put) and every empty pixel beside a solid one
turns to the halo. A sheet that already glows is left alone, so this runs safely after any of the
art scripts; tools/art/units.py, characters.py and progression.py call it when they finish.
Run from anywhere: python3 tools/art/glow.py
"""
import glob
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

HALO = "~"
HALO_COLOUR = "#B6FF7A66"  # grave green, faint


def solid(colour):
    """A palette colour that casts the halo: drawn, not a see-through swipe or spark."""
    return len(colour) < 9 or int(colour[7:9], 16) >= 0xC0


def halo(frame, casts):
    width = len(frame[0]) + 2
    rows = ["." * width] + ["." + r + "." for r in frame]
    out = [list(r) for r in rows]
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            if c != ".":
                continue
            near = [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]
            if any(0 <= nx < width and 0 <= ny < len(rows) and rows[ny][nx] in casts for nx, ny in near):
                out[y][x] = HALO
    return ["".join(r) for r in out]


def glow_sheet(asset_id):
    path = os.path.join(CONTENT, asset_id + ".json")
    with open(path) as f:
        doc = json.load(f)
    if HALO in doc["palette"]:
        return False
    casts = {k for k, v in doc["palette"].items() if solid(v)}
    key = "frames" if "frames" in doc else "rows"
    frames = doc[key] if key == "frames" else [doc["rows"]]
    glowing = [halo(f, casts) for f in frames]
    doc["palette"] = dict(sorted(dict(doc["palette"], **{HALO: HALO_COLOUR}).items()))
    doc[key] = glowing if key == "frames" else glowing[0]
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")
    return True


def player_sheets():
    sheets = set()
    for t in glob.glob(os.path.join(CONTENT, "templates", "units", "player", "*.json")):
        with open(t) as f:
            sheets.update(re.findall(r'"sheet": "([^"]+)"', f.read()))
    return sorted(sheets)


def glow_player_sheets():
    return [s for s in player_sheets() if glow_sheet(s)]


if __name__ == "__main__":
    for s in glow_player_sheets():
        print("glows:", s)
