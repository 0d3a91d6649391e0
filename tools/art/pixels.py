"""Small helpers for writing pixel art as the game's text sprites (content/sprites/*.json)."""

import json
import os

OUTLINE = "k"


class Canvas:
    """A grid of palette characters; '.' is transparent."""

    def __init__(self, width, height, fill="."):
        self.w = width
        self.h = height
        self.px = [[fill] * width for _ in range(height)]

    @staticmethod
    def parse(rows):
        c = Canvas(len(rows[0]), len(rows))
        for y, row in enumerate(rows):
            assert len(row) == c.w, f"row {y} is {len(row)} wide, not {c.w}: {row!r}"
            c.px[y] = list(row)
        return c

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [r[:] for r in self.px]
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return "."

    def set(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = ch

    def rect(self, x0, y0, x1, y1, ch):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, ch)

    def ellipse(self, cx, cy, rx, ry, ch, ring=None):
        """A filled ellipse; with `ring`, only the pixels within `ring` of its edge."""
        for y in range(self.h):
            for x in range(self.w):
                d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
                if d <= 1.0 and (ring is None or d >= (1.0 - ring) ** 2):
                    self.set(x, y, ch)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                ch = other.px[y][x]
                if ch != ".":
                    self.set(ox + x, oy + y, ch)

    def shifted(self, dx, dy, y_from=0, y_to=None):
        """A copy with rows y_from..y_to moved by (dx, dy); what they leave turns transparent."""
        y_to = self.h - 1 if y_to is None else y_to
        out = self.copy()
        for y in range(y_from, y_to + 1):
            for x in range(self.w):
                out.px[y][x] = "."
        for y in range(y_from, y_to + 1):
            for x in range(self.w):
                ch = self.px[y][x]
                if ch != ".":
                    out.set(x + dx, y + dy, ch)
        return out

    def replace(self, old, new):
        out = self.copy()
        for row in out.px:
            for i, ch in enumerate(row):
                if ch == old:
                    row[i] = new
        return out

    def outlined(self, keep=OUTLINE):
        """Adds a one-pixel outline around every opaque pixel (the game's thick dark edge)."""
        out = self.copy()
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != ".":
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = self.get(x + dx, y + dy)
                    if n not in (".", keep):
                        out.px[y][x] = keep
                        break
        return out

    def rows(self):
        return ["".join(r) for r in self.px]


def write_sprite(root, asset_id, palette, frames, pivot=(0.5, 0.5), animations=None, border=None):
    """Writes one sprite (one frame: rows; several: frames) to content/<asset_id>.json; `border`
    ({"left": .., "right": .., "top": .., "bottom": ..}, pixels) makes it a nine-slice picture."""
    used = set()
    for f in frames:
        for row in f.rows():
            used.update(row)
    used.discard(".")
    missing = used - set(palette)
    assert not missing, f"{asset_id}: no colour for {sorted(missing)}"
    data = {"type": "Sprite", "palette": {k: v for k, v in sorted(palette.items()) if k in used},
            "pivot": list(pivot)}
    if len(frames) == 1 and animations is None:
        data["rows"] = frames[0].rows()
    else:
        data["frames"] = [f.rows() for f in frames]
    if animations:
        data["animations"] = animations
    if border:
        data["border"] = border
    path = os.path.join(root, asset_id + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")
