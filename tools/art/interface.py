"""Writes the interface's frame art: the carved stone frame of the panels, the bevelled face
of the buttons (raised, pushed in and flat for one that cannot be pressed) and the sunken well
of bars and boxes. Every picture is grey, drawn as a nine-slice (its "border" keeps corners and
edges at their size while the middle stretches) and tinted by its image's colour, so one picture
serves every panel and button of every page. The middles sit at a known grey (PANEL_FACE,
BUTTON_FACE, WELL_FACE): a page that wants a face of colour C gives the image C / that grey,
which tools/content/menus.py does. Run from the repository root: python3 tools/art/interface.py"""

import sys

from pixels import Canvas, write_sprite

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"

# The greys the middles are drawn in (as fractions of white).
PANEL_FACE = 0.32
BUTTON_FACE = 0.78
WELL_FACE = 0.5


def grey(v, alpha=None):
    c = max(0, min(255, round(v * 255)))
    s = f"#{c:02X}{c:02X}{c:02X}"
    return s + (f"{alpha:02X}" if alpha is not None else "")


def ring(c, i, top_left, bottom_right):
    """Paints the i-th ring in from the edge: its top and left in one character, its bottom
    and right in another (the light falls from the top left)."""
    n = c.w - 1 - i
    for x in range(i, n + 1):
        c.set(x, i, top_left)
        c.set(x, c.h - 1 - i, bottom_right)
    for y in range(i, c.h - i):
        c.set(i, y, top_left)
        c.set(n, y, bottom_right)


PANEL_BORDER = 7


def panel():
    """A slab framed by a rim of carved stone, with a square stud at each corner."""
    size = 2 * PANEL_BORDER + 2
    c = Canvas(size, size, "f")
    ring(c, 0, "k", "k")
    ring(c, 1, "h", "s")  # the rim's outer edge, lit from the top left
    ring(c, 2, "l", "m")
    ring(c, 3, "l", "m")
    ring(c, 4, "s", "h")  # its inner edge, the other way: the rim stands proud
    ring(c, 5, "k", "k")  # the groove between rim and slab
    ring(c, 6, "i", "f")  # the slab's shadow under the rim
    # The corner studs: a bevelled square stone with a dark socket, over the rim.
    for ox, oy in ((0, 0), (size - 7, 0), (0, size - 7), (size - 7, size - 7)):
        stud = Canvas(7, 7, "l")
        ring(stud, 0, "k", "k")
        ring(stud, 1, "h", "s")
        stud.rect(3, 3, 3, 3, "k")
        stud.set(2, 2, "h")
        stud.set(4, 4, "s")
        c.paste(stud, ox, oy)
    # Rounded outer corners.
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        c.set(x, y, ".")
    palette = {"k": "#140F1C", "h": grey(1.0), "l": grey(0.84), "m": grey(0.68), "s": grey(0.52),
               "i": grey(0.22), "f": grey(PANEL_FACE)}
    return c, palette


BUTTON_SIZE = 12


def button(state):
    """A bevelled face: raised (light top, deep shadow below), pressed (the shadow on top, the
    face a little darker: pushed in) or flat (no bevel at all, a thin inner line: not to be
    pressed now)."""
    c = Canvas(BUTTON_SIZE, BUTTON_SIZE, "f")
    ring(c, 0, "k", "k")
    if state == "raised":
        ring(c, 1, "h", "s")
        for x in range(2, BUTTON_SIZE - 1):
            c.set(x, BUTTON_SIZE - 3, "t")  # a second row of shadow under the face: it stands up
        face = BUTTON_FACE
    elif state == "pressed":
        ring(c, 1, "d", "t")
        for x in range(2, BUTTON_SIZE - 2):
            c.set(x, 2, "s")  # the rim's shadow falls onto the sunken face
        face = BUTTON_FACE * 0.88
    else:
        ring(c, 1, "s", "s")
        face = BUTTON_FACE * 0.8
    for x, y in ((0, 0), (BUTTON_SIZE - 1, 0), (0, BUTTON_SIZE - 1), (BUTTON_SIZE - 1, BUTTON_SIZE - 1)):
        c.set(x, y, ".")
    palette = {"k": "#140F1C", "h": grey(1.0), "s": grey(0.5), "t": grey(0.62), "d": grey(0.4), "f": grey(face)}
    return c, palette


def well():
    """A hollow sunk into the panel, for bars and tick boxes: shadowed at its top left, lit at
    its bottom right."""
    c = Canvas(8, 8, "f")
    ring(c, 0, "k", "h")
    ring(c, 1, "s", "f")
    for x, y in ((0, 0), (7, 7)):
        c.set(x, y, ".")
    return c, {"k": "#140F1C", "h": grey(0.9), "s": grey(0.3), "f": grey(WELL_FACE)}


def border(n, bottom=None):
    return {"left": n, "right": n, "top": n, "bottom": n if bottom is None else bottom}


def save(asset_id, art, frame_border):
    c, palette = art
    write_sprite(ROOT, asset_id, palette, [c], border=frame_border)


if __name__ == "__main__":
    save("sprites/ui/panel", panel(), border(PANEL_BORDER))
    save("sprites/ui/button", button("raised"), border(3, 4))
    save("sprites/ui/button_pressed", button("pressed"), border(3, 4))
    save("sprites/ui/button_flat", button("flat"), border(3, 4))
    save("sprites/ui/well", well(), border(3))
