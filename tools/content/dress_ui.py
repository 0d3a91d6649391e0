"""Dresses interface templates in the frame art of tools/art/interface.py: every plain-coloured
button and toggle gets the bevelled face (pushed in while pressed, flat while it cannot be
pressed), every plain panel of the pages' panel colours the carved stone frame, and the dark
badges and tick boxes the sunken well. Each picture is a nine-slice tinted by the image's colour,
so the colour is divided by the grey the picture's middle is drawn in: the face keeps the colour
the page gave it. Images that already show a sprite are left alone, so dressing twice changes
nothing. tools/content/menus.py dresses the pages it writes; the battle's own templates are
dressed in place: python3 tools/content/dress_ui.py FILE.json ..."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from interface import BUTTON_FACE, PANEL_FACE, WELL_FACE  # noqa: E402

BUTTON = {"sprite": "sprites/ui/button", "pressed": "sprites/ui/button_pressed", "flat": "sprites/ui/button_flat",
          "face": BUTTON_FACE, "scale": 4}
PANEL = {"sprite": "sprites/ui/panel", "face": PANEL_FACE, "scale": 3}
WELL = {"sprite": "sprites/ui/well", "face": WELL_FACE, "scale": 3}

# The colours of the pages' panels and of their dark badges and boxes (without alpha).
PANEL_COLOURS = {"#2A1F3D", "#1B1426", "#1F1730", "#15101F"}
WELL_COLOURS = {"#120C1C"}
# Colour fields a component sets on its own object's button face at run time.
FACE_COLOUR_FIELDS = {"UI_AffordableButton": ("AffordableColor", "UnaffordableColor"),
                      "UI_ArtifactSlot": ("EmptySlotColor", "UsedSlotColor")}


def lighten(colour, face):
    """The colour that, times a middle of grey `face`, gives `colour` (alpha kept)."""
    c = colour.lstrip("#")
    rgb = [min(255, round(int(c[i:i + 2], 16) / face)) for i in (0, 2, 4)]
    return "#" + "".join(f"{v:02X}" for v in rgb) + c[6:8]


def small(rect_fields):
    """True for an element pinned at a small size (a badge, a row): a thinner frame."""
    if rect_fields.get("anchorMin", [0.5, 0.5]) != rect_fields.get("anchorMax", [0.5, 0.5]):
        return False
    size = rect_fields.get("sizeDelta", [100, 100])
    return min(size) < 160


def dress_node(n):
    comps = n.get("components", [])
    kinds = {c["type"] for c in comps}
    rect = next((c.get("fields", {}) for c in comps if c["type"] == "RectTransform"), {})
    for c in comps:
        if c["type"] != "Image":
            continue
        f = c.setdefault("fields", {})
        if f.get("sprite"):
            continue
        colour = str(f.get("color", "#FFFFFF")).upper()
        if kinds & {"Button", "Toggle"}:
            if colour.startswith("#FFFFFF"):
                continue  # a white face is tinted whole by its code (the mutation card's rarity)
            art = BUTTON
        elif "Slider" in kinds or kinds & set(FACE_COLOUR_FIELDS):
            continue
        elif colour[:7] in PANEL_COLOURS:
            art = PANEL
        elif colour[:7] in WELL_COLOURS:
            art = WELL
        else:
            continue
        f["sprite"] = art["sprite"]
        f["imageType"] = "Sliced"
        f["borderScale"] = art["scale"] - (1 if art is not BUTTON and small(rect) else 0)
        f["color"] = lighten(colour if colour.startswith("#") else "#FFFFFF", art["face"])
        if art is BUTTON:
            for s in comps:
                if s["type"] in ("Button", "Toggle"):
                    s.setdefault("fields", {}).update(pressedSprite=BUTTON["pressed"], disabledSprite=BUTTON["flat"])
                for field in FACE_COLOUR_FIELDS.get(s["type"], ()):
                    value = s.get("fields", {}).get(field)
                    if isinstance(value, str) and value.startswith("#"):
                        s["fields"][field] = lighten(value.upper(), BUTTON_FACE)
    for child in n.get("children", []):
        dress_node(child)


def dress(template):
    """Dresses a template (or a scene's objects) in place and returns it."""
    if "objects" in template:
        for o in template["objects"]:
            dress_node(o)
    else:
        dress_node(template)
    return template


def write_hand_style(v, indent=0, compact_components=True):
    """JSON as the hand-written templates have it: two spaces a level, a component on a line."""
    pad = "  " * indent
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = []
        for k, x in v.items():
            if k == "components" and compact_components and isinstance(x, list):
                inner = ",\n".join("  " * (indent + 2) + json.dumps(c) for c in x)
                items.append(f'{pad}  "{k}": [\n{inner}\n{pad}  ]' if x else f'{pad}  "{k}": []')
            else:
                items.append(f"{pad}  {json.dumps(k)}: {write_hand_style(x, indent + 1, compact_components)}")
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        inner = ",\n".join("  " * (indent + 1) + write_hand_style(x, indent + 1, compact_components) for x in v)
        return "[\n" + inner + "\n" + pad + "]"
    return json.dumps(v)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path) as f:
            text = f.read()
        t = json.loads(text)
        before = json.dumps(t, sort_keys=True)
        dress(t)
        if json.dumps(t, sort_keys=True) == before:
            continue
        # The file keeps its own layout: a component a line, or everything spread out.
        compact = '{"type": ' in text and '"fields": {' in text
        with open(path, "w") as f:
            if compact:
                f.write(write_hand_style(t) + "\n")
            else:
                json.dump(t, f, indent=2)
                f.write("\n")
