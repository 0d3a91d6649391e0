"""Writes the art of the help and credits pages: the helpful ghost (the help buttons' face and
the help page's mascot) and the rune ring that turns behind it. Run from the repository root:
python3 tools/art/pages.py"""

import math
import sys

from pixels import Canvas, write_sprite

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"
K = "#1B1426"


def ghost():
    """A cheerful little ghost in bone white with a moonlight-blue hem and green eyes."""
    return Canvas.parse([
        "................",
        ".....kkkkkk.....",
        "....kwwwwwwk....",
        "...kwwwwwwwwk...",
        "..kwwwwwwwwwwk..",
        "..kwwkkwwkkwwk..",
        "..kwwkgwwkgwwk..",
        "..kwwwwwwwwwwk..",
        "..kwswwkkwwswk..",
        "..kwwwwkkwwwwk..",
        "..kbwwwwwwwwbk..",
        "..kbbwwwwwwbbk..",
        "..kbbbwbbwbbbk..",
        "..kbkbbkkbbkbk..",
        "..kk.kk..kk.kk..",
        "................"])


def rune_ring(size=32):
    """A summoning ring with four runes on it, so that its turning shows."""
    c = Canvas(size, size)
    mid = size / 2
    c.ellipse(mid, mid, mid - 0.5, mid - 0.5, "g", ring=0.14)
    c.ellipse(mid, mid, mid - 6.5, mid - 6.5, "d", ring=0.08)
    for i in range(4):  # the runes: small marks standing across the ring
        a = i * math.pi / 2 + math.pi / 4
        x = round(mid + (mid - 3.2) * math.cos(a) - 0.5)
        y = round(mid + (mid - 3.2) * math.sin(a) - 0.5)
        c.rect(x - 1, y - 1, x + 1, y + 1, "G")
        c.set(x, y, "k")
    for i in range(4):  # ticks between them
        a = i * math.pi / 2
        x = round(mid + (mid - 1.2) * math.cos(a) - 0.5)
        y = round(mid + (mid - 1.2) * math.sin(a) - 0.5)
        c.set(x, y, "G")
    return c


if __name__ == "__main__":
    write_sprite(ROOT, "sprites/ui/ghost", {"k": K, "w": "#E8E2CC", "s": "#F2B8C6", "b": "#A8D4F0", "g": "#6FD35A"},
                 [ghost()])
    write_sprite(ROOT, "sprites/ui/rune_ring", {"k": K, "g": "#6FD35A", "G": "#B6FF7A", "d": "#6A4C93"}, [rune_ring()])
