"""The pixel art of the first run: the ghost guide of the first battle (a lantern-carrying
wisp of a ghost with a tattered hem, two bobbing frames), the drag marker on the graveyard
and the intro's moon. Written into content/sprites/. Run from anywhere:
python3 tools/art/tutorial.py
"""
import math

from spritegen import overlay, shift_band, write

K = "#1B1426"  # the outline every sprite shares

GHOST = {
    "k": K,
    "w": "#EEF4FF",  # the sheet's light side
    "b": "#B9C8E8",  # its moonlit shade
    "B": "#7E8FC2",  # the deepest folds
    "e": "#2A1F3D",  # eyes
    "c": "#F2A7C0",  # cheeks
    "l": "#F7E27A",  # the lantern's flame
    "o": "#E3B341",  # the lantern's frame
    "g": "#B6FF7A",  # a grave-green glow inside the lantern
}

# Facing right; the code mirrors it. 22 x 24.
GHOST_BASE = [
    "........kkkkkk........",
    "......kkwwwwwwkk......",
    ".....kwwwwwwwwwwk.....",
    "....kwwwwwwwwwwwwk....",
    "...kwwwwwwwwwwwwwbk...",
    "...kwwwwwekwwwekwbk...",
    "...kwwwwweewwweebbk...",
    "...kwwwcwwwwwwwcwbk...",
    "...kwwwwwwkkkwwwwbk...",
    "..kkwwwwwwwkwwwwwbk...",
    ".kwwkwwwwwwwwwwwbbkk..",
    ".kwwwkwwwwwwwwwbbkook.",
    "..kkwwwwwwwwwwwbbkolok",
    "...kwwwwwwwwwwbbbkglgk",
    "...kwwwwwwwwwwbbbkolok",
    "...kbwwwwwwwwbbbBkkokk",
    "...kbwwwwwwwwbbbBk.k..",
    "...kbbwwwwwwbbbBBk.k..",
    "...kbbwwwwwbbbbBBk....",
    "...kBbbwwwbbbbBBBk....",
    "...kBbbbbbbbbbBBkk....",
    "...kkBbkBbbkBbBk......",
    "....kkk.kkk.kkkk......",
    "......................",
]

# The hem sways and the whole ghost rises a pixel: a breath of wind.
ghost_up = GHOST_BASE[1:] + [GHOST_BASE[-1]]
ghost_up = shift_band(ghost_up, 1, 19, 23)

write("sprites/ui/ghost_guide.json", GHOST, [GHOST_BASE, ghost_up],
      {"float": {"frames": [0, 1], "fps": 3, "loop": True}}, pivot=(0.5, 0.5))

# The drag marker: a dashed ring on the soil with an arrow pointing down into it, 32 x 32
# (two world units), pulsing between two frames.
def marker(bright):
    rows = []
    r_out, r_in = 15.5, 13.0
    for y in range(32):
        line = []
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            d = (dx * dx + dy * dy) ** 0.5
            ang = (math.degrees(math.atan2(dy, dx)) + 360) % 360
            dash = int(ang // 22.5) % 2 == 0
            if r_in <= d <= r_out and dash:
                line.append("y" if bright else "Y")
            elif r_in - 1.2 <= d < r_in and dash:
                line.append("k")
            else:
                line.append(".")
        rows.append("".join(line))
    arrow = [
        "............kkkkkkk.............",
        "............kyyyyyk.............",
        "............kyyyyyk.............",
        "............kyyyyyk.............",
        "............kyyyyyk.............",
        "..........kkkyyyyykkk...........",
        "...........kyyyyyyyk............",
        "............kyyyyyk.............",
        ".............kyyyk..............",
        "..............kyk...............",
        "...............k................",
    ]
    if not bright:
        arrow = [a.replace("y", "Y") for a in arrow]
    top = 8 if bright else 9
    for i, a in enumerate(arrow):
        rows[top + i] = overlay([rows[top + i]], [a])[0]
    return rows


write("sprites/battlefield/drag_here.json", {"k": K, "y": "#FFEB04", "Y": "#C9B800"}, [marker(True), marker(False)],
      {"pulse": {"frames": [0, 1], "fps": 2, "loop": True}}, pivot=(0.5, 0.5))


# The intro's moon over the moor: a pale disc with a few craters and a wisp of cloud, 24 x 24.
def moon():
    rows = []
    for y in range(24):
        line = []
        for x in range(24):
            dx, dy = x - 11.5, y - 11.5
            d = math.hypot(dx, dy)
            if d > 11.5:
                line.append(".")
            elif d > 10.4:
                line.append("k")
            elif math.hypot(x - 8, y - 8) < 2.2 or math.hypot(x - 15, y - 14) < 2.8 or math.hypot(x - 9, y - 16) < 1.5:
                line.append("c")
            elif dx + dy > 9:
                line.append("s")
            else:
                line.append("m")
        rows.append("".join(line))
    cloud = "...kkkkkkkkkkkkk........"
    rows[18] = overlay([rows[18]], ["..kwwwwwwwwwwwwwk......."])[0]
    rows[17] = overlay([rows[17]], [cloud])[0]
    rows[19] = overlay([rows[19]], [cloud])[0]
    return rows


write("sprites/ui/intro_moon.json", {"k": K, "m": "#EEF0DA", "s": "#C9CDB4", "c": "#B4B89C", "w": "#6B5E86"},
      [moon()], pivot=(0.5, 0.5))
