"""Helpers for the pixel-art generators: a sheet is a palette and frames of text rows, one
character a pixel ('.' transparent), written as the game's Sprite JSON.

Frames are made from a hand-drawn base picture:
  overlay(base, rows)  rows drawn over the base: '.' keeps the base, '_' clears a pixel
  bob(base, feet)      everything above the bottom `feet` rows one pixel lower (a step, a breath)
  shift(base, dx, top) the top `top` rows moved dx pixels sideways (a lean into a blow)
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def check(rows, name):
    width = len(rows[0])
    for i, r in enumerate(rows):
        if len(r) != width:
            raise SystemExit(f"{name}: row {i} is {len(r)} wide, not {width}: {r!r}")
    return rows


def overlay(base, rows):
    out = []
    for b, o in zip(base, rows):
        line = []
        for bc, oc in zip(b, o):
            line.append(bc if oc == "." else ("." if oc == "_" else oc))
        out.append("".join(line))
    return out


def bob(base, feet):
    h = len(base)
    blank = "." * len(base[0])
    return [blank] + base[: h - feet - 1] + base[h - feet:]


def shift(base, dx, top):
    out = []
    for i, r in enumerate(base):
        if i < top:
            r = ("." * dx + r[: len(r) - dx]) if dx > 0 else (r[-dx:] + "." * (-dx))
        out.append(r)
    return out


def shift_band(base, dx, start, end):
    """Rows start..end-1 moved dx pixels sideways (a robe's hem, a ghost's tail swaying)."""
    out = list(base)
    for i in range(start, end):
        r = base[i]
        out[i] = ("." * dx + r[: len(r) - dx]) if dx > 0 else (r[-dx:] + "." * (-dx)) if dx < 0 else r
    return out


def write(path, palette, frames, animations=None, pivot=(0.5, 0.0)):
    for i, f in enumerate(frames):
        check(f, f"{path} frame {i}")
    used = {c for f in frames for r in f for c in r} - {"."}
    missing = used - set(palette)
    if missing:
        raise SystemExit(f"{path}: no colour for {sorted(missing)}")
    doc = {"type": "Sprite", "palette": {k: palette[k] for k in sorted(palette) if k in used}, "pivot": list(pivot)}
    if len(frames) == 1 and not animations:
        doc["rows"] = frames[0]
    else:
        doc["frames"] = frames
    if animations:
        doc["animations"] = animations
    full = os.path.join(ROOT, "content", path)
    with open(full, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def legs(base, rows):
    """The base with its bottom rows replaced (a step)."""
    return base[: len(base) - len(rows)] + list(rows)


def unit(path, palette, base, feet, walk, attack, walk_fps=8, attack_fps=10):
    """A unit's sheet in the game's layout: idle (2 frames), walk (4), attack (3).
    walk: the two step pictures (frames 2 and 4; 3 and 5 are the base bobbing);
    attack: two pictures (wind-up, blow), then the base again."""
    check(base, path)
    frames = [base, bob(base, feet),
              walk[0], bob(base, feet), walk[1], bob(base, feet),
              attack[0], attack[1], base]
    animations = {
        "idle": {"frames": [0, 1], "fps": 2},
        "walk": {"frames": [2, 3, 4, 5], "fps": walk_fps},
        "attack": {"frames": [6, 7, 8], "fps": attack_fps},
    }
    write(path, palette, frames, animations)


def blank(width, height):
    return ["." * width for _ in range(height)]


def place(rows, width, height, x, y):
    """rows pasted into an empty picture of width x height at (x, y), top-left."""
    out = [list("." * width) for _ in range(height)]
    for j, r in enumerate(rows):
        for i, c in enumerate(r):
            if c != ".":
                out[y + j][x + i] = c
    return ["".join(r) for r in out]
