#!/usr/bin/env python3
"""Pixel art of the enemy's side, drawn here as text: the bosses, the knight of the Watch, the
moon-fall shard, the boss's soul at its death, the spawn-region marker and the props of the
battle grounds. Each picture is hand-drawn once; the animation frames (a breath, steps, the
wind-up and the blow) are made from it. Writes content/sprites/... as the game's Sprite JSON.

    python3 tools/art/enemy_art.py

Draws on spritegen.py (bob, shift and the writer) beside it.
"""
from spritegen import bob, check, shift, write

OUTLINE = "#1B1426"


def stride(base, feet, dx):
    """The bottom `feet` rows split at the middle, the halves moved apart or together: a step."""
    w = len(base[0])
    half = w // 2
    out = list(base)
    for i in range(len(base) - feet, len(base)):
        r = base[i]
        left, right = r[:half], r[half:]
        if dx > 0:
            left = left[dx:] + "." * dx
            right = "." * dx + right[: len(right) - dx]
        out[i] = left + right
    return out


def fighter(path, palette, base, feet=3, lean_rows=None, attack_dx=2):
    """A fighter's sheet: idle (2 frames), walk (4), attack (3: wind-up, blow, back)."""
    check(base, path)
    lean = lean_rows if lean_rows is not None else len(base) - feet - 2
    frames = [base, bob(base, feet),
              stride(base, feet, 1), bob(base, feet), stride(base, feet, 1), bob(base, feet),
              shift(base, -1, lean), shift(base, attack_dx, lean), base]
    # The two strides differ by the breath between them, so the walk reads as steps.
    frames[4] = bob(stride(base, feet, 1), feet)
    animations = {
        "idle": {"frames": [0, 1], "fps": 2},
        "walk": {"frames": [2, 3, 4, 5], "fps": 6},
        "attack": {"frames": [6, 7, 8], "fps": 8},
    }
    write(path + ".json", palette, frames, animations)


K = {"k": OUTLINE, "f": "#E0B08A", "F": "#B98762", "w": "#E8E2CC", "W": "#FFFFFF", "S": "#5C6470", "s": "#9AA4B1",
     "o": "#E3B341", "y": "#F7E27A", "r": "#B3263A", "R": "#6E1526", "n": "#7A4E2D", "N": "#4A2E1B"}


def pal(**extra):
    p = dict(K)
    p.update(extra)
    return p


# ---- the bosses (22 x 26, drawn to be shown at about twice the size of a soldier) ----

BEADLE = [
    "......kkkkkkkkk.......",
    ".....kbbbbbbbbbk......",
    "....kbbbbbbbbbbbk.....",
    "..kkkkkkkkkkkkkkkkk...",
    "..kbbbbbbbbbbbbbbbk...",
    "...kkkffffffffkkkk....",
    ".....kffkffkfffk......",
    ".....kfffffffffk......",
    ".....kffFFFFFffk......",
    "......kffffffk........",
    "....kkwwwwwwwwkk...n..",
    "...kcckwwwwwwkcck..nN.",
    "..kcccckwwwwkcccck.nN.",
    "..kccccckwwkcccccknNN.",
    "..kccocccwwcccoccckNN.",
    "..kcckccccccccckcckfk.",
    "..kcckcoccccocckcckkk.",
    "..kfk.kcccccccck.kk...",
    "..kkk.kccocccock......",
    "......kcccccccck......",
    "......kccccccccck.....",
    ".....kcccccccccck.....",
    "......kNNk..kNNk......",
    "......kNNk..kNNk......",
    ".....kNNNk..kNNNk.....",
    ".....kkkkk..kkkkk.....",
]

REEVE = [
    "..........kkk.........",
    ".........kgggk........",
    "........kgggggk.......",
    ".......kgggggggk......",
    "......kggkkkkkggk.....",
    "......kgkfffffkgk.....",
    "......kgkfkfkfkgk.....",
    "......kkfffffffkk.....",
    ".......kfnnnnnfk......",
    "........knnnnnk.....k.",
    "......kkkknnnkkkk..kSk",
    ".....kttttkkktttk.kSk.",
    "....kttttttttttttkSSk.",
    "....kttkttottttkttkk..",
    "....kttkttttttttkfk...",
    "....kfkknnnnnnnkkkSk..",
    "....kkk.knnonnnk..kSk.",
    "........kttttttk...k..",
    "........kttttttk......",
    ".......kttttttttk.....",
    ".......kttttttttk.....",
    "........kNNk.kNNk.....",
    "........kNNk.kNNk.....",
    "........kNNk.kNNk.....",
    ".......kNNNk.kNNNk....",
    ".......kkkkk.kkkkk....",
]

CAPTAIN = [
    "...........rr.........",
    "..........rrRr........",
    ".........kkrRk........",
    "........kssssk........",
    ".......kssssssk.......",
    ".......kSkkkkSk.......",
    ".......kSkfkfkk.......",
    ".......kSkfffkk.......",
    "........kkfffk....k...",
    ".......kkkkkkkkk.ksk..",
    "......kssssssssskksk..",
    ".....kssrrsssrrsskssk.",
    ".....ksskrrrrrkssksk..",
    ".....ksSksrrrskSskfk..",
    ".....kSSkssrssskSkkk..",
    ".....kfkkssssskkk.....",
    ".....kkk.kSSSSk.......",
    ".........krrrrk.......",
    "........kssssssk......",
    "........ksSkkSsk......",
    "........kSk..kSk......",
    "........kSk..kSk......",
    "........kSk..kSk......",
    ".......kSSk..kSSk.....",
    ".......kkkk..kkkk.....",
    "......................",
]

ABBESS = [
    "..........kkk.........",
    "........kkwwwkk.......",
    ".......kwwwwwwwk...k..",
    "......kwwbbbbbwwk.kyk.",
    "......kwbkfffkbwk.kyyk",
    "......kwbfkfkfbwk..kyk",
    "......kwbfffffbwk..kyk",
    "......kwbbfffbbwk...n.",
    ".....kwbbbbbbbbbwk..n.",
    ".....kbbbbwwwbbbbk..n.",
    "....kbbbbwwowwbbbbk.n.",
    "....kbbbkwwwwwkbbbkkn.",
    "....kbbkbwwwwwbkbbkfn.",
    "....kbbkbbbbbbbkbbkkn.",
    "....kfk.kbbbbbbk.kk.n.",
    "....kkk.kbbbbbbk....n.",
    ".......kbbbwbbbbk...n.",
    ".......kbbbwbbbbk...n.",
    "......kbbbbwbbbbbk..n.",
    "......kbbbbwbbbbbk..n.",
    ".....kbbbbbwbbbbbbk.n.",
    ".....kbbbbbwbbbbbbk.n.",
    "....kbbbbbbwbbbbbbbk..",
    "....kwwwwwwwwwwwwwwk..",
    "....kkkkkkkkkkkkkkkk..",
    "......................",
]

INQUISITOR = [
    "........kkkkkk........",
    "........kddddk........",
    "........kddddk........",
    "........kddddk........",
    ".......kkddddkk.......",
    ".....kkddddddddkk.....",
    ".......kSSSSSSk.......",
    ".......kSkSSkSk.......",
    ".......kSSSSSSk...kk..",
    "........kSSSSk...kook.",
    "......kkkrrrrkkk.kook.",
    ".....krrrrrrrrrrk.kn..",
    "....krrrkrrorrkrrkn...",
    "....krrkrrroorrkrkn...",
    "....krrkrrrorrrkrkn...",
    "....kfk.krrrrrrkkfk...",
    "....kkk.krrrrrrk.kn...",
    "........krrrrrrk..n...",
    ".......krrrrrrrrk.n...",
    ".......krrrrrrrrk.....",
    "......krrrrdrrrrrk....",
    "......krrrrdrrrrrk....",
    ".....krrrrrdrrrrrrk...",
    ".....kddddddddddddk...",
    ".....kkkkkkkkkkkkkk...",
    "......................",
]

DAWN_KNIGHT = [
    ".........y..y..........",
    "........yoyyoy.........",
    ".........kook..........",
    "........koooook........",
    ".......koooooook.......",
    ".......kokkkkkok.......",
    ".......kookkkook.......",
    ".......koooooook.......",
    "........kkooookk....W..",
    "......kkkoooooookk.kWk.",
    ".....kooooyyyoooook.kWk",
    "....kooookyooyooookkWk.",
    "....koookooyyooookkWk..",
    "....kookoooyoooookWk...",
    "....kookoooooooooWk....",
    "....kfkkkrrrrrrkkk.....",
    "....kkk.kooooook.......",
    "........koookook.......",
    ".......kooook.ook......",
    ".......kook...kook.....",
    ".......kook...kook.....",
    ".......kook...kook.....",
    "......koook...koook....",
    "......kkkkk...kkkkk....",
    ".......................",
    ".......................",
]

ARCHBISHOP = [
    "..........kk.......kk.",
    ".........kwwk.....kook",
    "........kwowwk....koyk",
    "........kwoowk.....kk.",
    ".......kwwowwwk....n..",
    ".......kwwowwwk....n..",
    ".......kkkkkkkk....n..",
    ".......kfffffk.....n..",
    ".......kfkffkk.....n..",
    ".......kffffffk....n..",
    "........kwwwwk.....n..",
    "......kkwwowwkkk...n..",
    ".....kwwwwowwwwwk..n..",
    "....kwwkwoooowkwwk.n..",
    "....kwwkwwowwwkwwkkfk.",
    "....kwkkwwowwwkkwkkn..",
    "....kfk.kwwowwk.kk.n..",
    "....kkk.kwwowwk....n..",
    "........kwwowwwk...n..",
    ".......kwwwowwwwk..n..",
    ".......kwwwowwwwk..n..",
    "......kwwwwowwwwwk.n..",
    "......kwwwwowwwwwk....",
    ".....koooooooooooook..",
    ".....kkkkkkkkkkkkkkk..",
    "......................",
]

HIGH_PALADIN = [
    ".....w...........w....",
    ".....ww..kkkkk..ww....",
    "......wwkssssskww.....",
    ".......kssssssskk.....",
    ".......ksokkkosk......",
    ".......kskWkWksk..kkk.",
    ".......kssssssskkkoook",
    "........ksssssk..koook",
    "......kkkkkkkkkkk.kok.",
    ".....kwwwwwwwwwwwkkn..",
    "....kbwwwwoooowwwbkn..",
    "....kbwwkwwoowwkwbkn..",
    "....kbwkwwwoowwwkkfk..",
    "....kbwkwwwoowwwkbkn..",
    "....kbfkkwwwwwwkkbk...",
    "....kbkk.koooook.kbk..",
    "....kbk..kssssssk.kbk.",
    "....kbk..ksssssssk.kbk",
    "....kk...kssk.ksskkbbk",
    ".........kssk..kssk.kk",
    ".........kssk..kssk...",
    ".........kssk..kssk...",
    "........ksssk..ksssk..",
    "........kkkkk..kkkkk..",
    "......................",
    "......................",
]

KNIGHT = [
    "......kkkkk.......",
    ".....ksssssk......",
    "....ksssssssk.....",
    "....kSkkkkkSk.....",
    "....kSssssssk.....",
    ".....kssssskk..k..",
    "...kkkkrrrkkkk.sk.",
    "..kssskrrrkssskk..",
    ".kbbbksrrrskssskk.",
    ".kbobkssssskskfk..",
    ".kbobksssssskkk...",
    ".kbbbkSSSSSSk.....",
    "..kkkkssssssk.....",
    ".....kssk.ssk.....",
    ".....kSSk.kSSk....",
    ".....kSSk.kSSk....",
    "....kSSSk.kSSSk...",
    "....kkkkk.kkkkk...",
]


def bosses():
    fighter("sprites/units/bosses/beadle", pal(b="#2A2430", c="#6B4A2E"), BEADLE)
    fighter("sprites/units/bosses/reeve", pal(g="#5E6B3A", t="#8A6E3C"), REEVE)
    fighter("sprites/units/bosses/watch_captain", CAPTAIN_PAL, CAPTAIN)
    fighter("sprites/units/bosses/abbess", pal(b="#3E5A8C"), ABBESS, feet=2)
    fighter("sprites/units/bosses/inquisitor", pal(d="#2A1F2E"), INQUISITOR, feet=2)
    fighter("sprites/units/bosses/dawn_knight", pal(o="#E39A2B", W="#FFF4D6"), DAWN_KNIGHT, feet=5)
    fighter("sprites/units/bosses/archbishop", pal(), ARCHBISHOP, feet=2)
    fighter("sprites/units/bosses/high_paladin", pal(b="#2D4E9A"), HIGH_PALADIN, feet=6)
    fighter("sprites/units/knight", pal(b="#2D4E9A"), KNIGHT, feet=4)


CAPTAIN_PAL = pal()


# ---- effects and markers ----

def effects():
    # The moon-fall: a pale shard with a tail, falling head first (drawn pointing right; the
    # projectile turns it toward its target).
    write("sprites/projectiles/moon_shard.json", {"a": "#9CC7FF60", "b": "#BFE0FFB0", "c": "#E6F3FF", "W": "#FFFFFF"},
          [["............",
            "..aa........",
            "aabbbb..ccc.",
            "abbbbbbcWWcc",
            "aabbbb..ccc.",
            "..aa........"]], pivot=(0.75, 0.5))
    # The boss's soul leaving it at the end of its death: a bright wisp with a halo.
    write("sprites/fx/boss_soul.json", {"a": "#FFF1A860", "b": "#FFF1A8C0", "W": "#FFFFFF"},
          [["...aaa...",
            "..abbba..",
            ".abbWbba.",
            ".abWWWba.",
            ".abbWbba.",
            "..abbba..",
            "...aba...",
            "....a...."]], pivot=(0.5, 0.5))
    # A promotion: a small crown of light over the new knight.
    write("sprites/fx/promotion_crown.json", {"o": "#E3B341", "y": "#F7E27A", "k": OUTLINE},
          [[".k..k..k.",
            "kyk.kyk.k",
            "kyykyyyyk",
            "kooooooook"[:9],
            "kkkkkkkkk"]], pivot=(0.5, 0.0))
    # A spawn region as a designer sees it (never drawn in a battle: its colour is clear).
    write("sprites/ui/region.json", {"w": "#FFFFFF"}, [["w" * 16 for _ in range(16)]])


# ---- the battle grounds' props ----

# The houses' emblems, 6 x 6 ('e' the emblem's colour, '.' the cloth): each house has its own
# shape, so the banners differ by more than their colours.
EMBLEMS = {
    "village": ["..e...", ".eee..", "eeeee.", "..e...", ".eee..", "..e..."],    # a wheat sheaf
    "watch": ["e.e.e.", "eeeee.", ".eee..", ".e.e..", ".eee..", ".eee.."],      # a tower
    "abbey": ["..ee..", ".e....", "e.....", "e.....", ".e....", "..ee.."],      # a crescent moon
    "inquisition": ["......", ".eeee.", "e.ee.e", "e.ee.e", ".eeee.", "......"],  # an eye
    "dawn_camp": ["e.e.e.", ".eee..", "eeeee.", ".eee..", "e.e.e.", "......"],  # a rising sun
    "cathedral": ["eeeee.", ".eee..", "..e...", "..e...", ".eee..", "......"],  # a chalice
    "citadel": ["e...e.", "ee.ee.", ".eee..", "..e...", "..e...", ".eee.."],    # a winged sword
}
# Cloth, emblem and the cloth's shade for each house.
HOUSE_COLOURS = {
    "village": ("#4F6B2E", "#F7E27A", "#3A5021"),
    "watch": ("#8E1F2E", "#C9CFD8", "#611522"),
    "abbey": ("#2F4F8A", "#F2F4FA", "#223A66"),
    "inquisition": ("#2A1F2E", "#D93B3B", "#1B1420"),
    "dawn_camp": ("#E3B341", "#C2551F", "#B88A2A"),
    "cathedral": ("#E8E2CC", "#C9962B", "#BDB59C"),
    "citadel": ("#2D4E9A", "#FFFFFF", "#203A74"),
}


def banner(house):
    cloth = [".k" + "c" * 9 + "k"] * 18
    rows = ["kk..........", "kn.........."]
    rows.append("knkkkkkkkkkk")
    for i in range(16):
        rows.append("knkc" + "ccccccc" + "k")
    rows.append("knkcccckccck"[:12])
    rows.append("knkccck.kcck"[:12])
    rows.append("knkcck...kck"[:12])
    rows.append("knkck.....kk"[:12])
    rows.append("knkk........")
    for i in range(4):
        rows.append("kn..........")
    rows.append("kk..........")
    rows = [r.ljust(12, ".")[:12] for r in rows]
    # the shade down the cloth's right edge, then the emblem
    rows = [r[:10] + ("d" if r[10] == "c" else r[10]) + r[11] for r in rows]
    e = EMBLEMS[house]
    for j, er in enumerate(e):
        y = 6 + j
        r = list(rows[y])
        for i, ch in enumerate(er):
            if ch == "e":
                r[4 + i] = "e"
        rows[y] = "".join(r)
    c, em, shade = HOUSE_COLOURS[house]
    write(f"sprites/battlefield/banner_{house}.json", {"k": OUTLINE, "n": K["n"], "c": c, "e": em, "d": shade}, [rows])


TENT = [
    "...............kk...............",
    "..............kyyk..............",
    "..............kwwk..............",
    ".............kwwwwk.............",
    "............kwwwwwwk............",
    "...........kwwwccwwwk...........",
    "..........kwwwccccwwwk..........",
    ".........kwwwwccccwwwwk.........",
    "........kwwwwwccccwwwwwk........",
    ".......kwwwwwwccccwwwwwwk.......",
    "......kwwwwwwwccccwwwwwwwk......",
    ".....kwwwwwwwkkkkkkwwwwwwwk.....",
    "....kwwwwwwwkNNNNNNkwwwwwwwk....",
    "...kwwwwwwwwkNNNNNNkwwwwwwwwk...",
    "..kwwwwwwwwwkNNNNNNkwwwwwwwwwk..",
    ".kccccccccccckNNNNkccccccccccck.",
    "kwwwwwwwwwwwwkNNNNkwwwwwwwwwwwwk",
    "kwwwwwwwwwwwwkNNNNkwwwwwwwwwwwwk",
    "kdddddddddddddkNNkddddddddddddk.",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
]


def props():
    for house in EMBLEMS:
        banner(house)
    for house in ("village", "watch", "dawn_camp", "citadel"):
        c, em, shade = HOUSE_COLOURS[house]
        write(f"sprites/battlefield/tent_{house}.json",
              {"k": OUTLINE, "w": "#D9CFB4", "d": "#A99F86", "c": c, "y": em, "N": "#2A1F1A"}, [TENT])
    # A brazier with a flickering flame (3 frames).
    bowl = ["..kkkkkkkk..", ".kSSSSSSSSk.", "..kSSSSSSk..", "...kkSSkk...", "....kSSk....",
            "....kSSk....", "...kSSSSk...", "..kSk..kSk..", "..kk....kk.."]
    flames = [
        ["......o.....", ".....oyo....", "....oyWyo...", "...oyyWyyo..", "..ooyyyyoo.."],
        [".....o......", "....oyo.o...", "...oyWyoo...", "...oyWWyo...", "..ooyyyyoo.."],
        ["...o....o...", "....oyo.....", "...oyyWyo...", "..oyyWyyyo..", "..ooyyyyoo.."],
    ]
    pal = {"k": OUTLINE, "S": K["S"], "o": "#E3642B", "y": "#F7B23A", "W": "#FFF1A8"}
    write("sprites/battlefield/brazier.json", pal, [f + bowl for f in flames],
          {"idle": {"frames": [0, 1, 2, 1], "fps": 8}})
    write("sprites/battlefield/fence.json", {"k": OUTLINE, "n": K["n"], "N": K["N"]}, [[
        ".k.....k.....k.....k....",
        "knk...knk...knk...knk...",
        "knkkkkknkkkkknkkkkknkkk.",
        "knnnnnnnnnnnnnnnnnnnnnk.",
        "knkkkkknkkkkknkkkkknkkk.",
        "knk...knk...knk...knk...",
        "knkkkkknkkkkknkkkkknkkk.",
        "kNNNNNNNNNNNNNNNNNNNNNk.",
        "kNkkkkkNkkkkkNkkkkkNkkk.",
        "kNk...kNk...kNk...kNk...",
        "kkk...kkk...kkk...kkk...",
    ]])
    write("sprites/battlefield/haystack.json", {"k": OUTLINE, "y": "#E3C15A", "o": "#B8902E"}, [[
        "......kkkk......",
        "....kkyyyykk....",
        "...kyyoyyyyyk...",
        "..kyyyyyyoyyyk..",
        ".kyoyyyyyyyyoyk.",
        ".kyyyyoyyyyyyyk.",
        "kyyyyyyyyoyyyyyk",
        "kyoyyyyyyyyyoyyk",
        "kyyyyyoyyyyyyyyk",
        "koooooooooooooook"[:16],
        "kkkkkkkkkkkkkkkk",
    ]])
    write("sprites/battlefield/stake.json", {"k": OUTLINE, "n": K["n"], "N": K["N"], "o": "#E3642B", "y": "#F7B23A"}, [[
        "......k.......",
        ".....knk......",
        ".....knk......",
        "...kkknkkk....",
        "...knnnnnk....",
        "...kkknkkk....",
        ".....knk......",
        ".....knk......",
        ".....knk......",
        ".....knk......",
        "..k..knk..k...",
        ".knkkknkkknk..",
        "kNnNnknknNnNk.",
        "kNNnNNnNNnNNk.",
        ".kkkkkkkkkkk..",
    ]])
    write("sprites/battlefield/candles.json", {"k": OUTLINE, "w": "#E8E2CC", "o": "#E3B341", "y": "#F7E27A", "S": K["S"]}, [[
        "..y...y...y..",
        ".yoy.yoy.yoy.",
        "..k...k...k..",
        ".kwk.kwk.kwk.",
        ".kwk.kwk.kwk.",
        ".kwk.kwk.kwk.",
        "kkkkkkkkkkkkk",
        "kSSSSSSSSSSSk",
        "kkkkkSSSkkkkk",
        "....kSSSk....",
        "....kSSSk....",
        "...kSSSSSk...",
        "..kkkkkkkkk..",
    ]])
    write("sprites/battlefield/barricade.json", {"k": OUTLINE, "n": K["n"], "N": K["N"], "s": K["s"]}, [[
        "ks........sk........ks..",
        ".kk......kk.kk.....kk...",
        "..knk...knk..knk..knk...",
        "...knk.knk....knkknk....",
        "....knknk......knnk.....",
        "kkkkkNnNkkkkkkkNnNkkkkkk",
        "knnnnnnnnnnnnnnnnnnnnnnk",
        "kNNNNNNNNNNNNNNNNNNNNNNk",
        "kkkknkkknkkkkkkknkkknkkk",
        "...knk.knk.....knk.knk..",
        "..knk...knk...knk...knk.",
        "..kk.....kk...kk.....kk.",
    ]])


if __name__ == "__main__":
    bosses()
    effects()
    props()
