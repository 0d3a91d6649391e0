"""The pixel art of the evolved, summoned and forbidden minions and of the new enemies, written
into content/sprites/units/. Run from anywhere: python3 tools/art/units.py

Each unit is drawn once facing right (the game mirrors it); its steps, breath and blows are made
from that picture (see spritegen.py), in the sheet layout every unit shares: idle, walk, attack.
"""
from spritegen import blank, bob, legs, overlay, shift, shift_band, unit

K = "#1B1426"  # the thick dark outline every unit wears

# ---- summoned -----------------------------------------------------------------------------

SKELETON = {"k": K, "w": "#E8E2CC", "W": "#B9B29A", "e": "#B6FF7A", "s": "#C9D2DC", "p": "#6B3F8C",
            "P": "#3F2557", "x": "#F4F0E0A0"}
skeleton = [
    "....................",
    ".......kkkk....k....",
    "......kwwwwk..ksk...",
    "......kwkwek..ksk...",
    "......kwwwwk..ksk...",
    ".......kWkWk..ksk...",
    "...kk...kk....ksk...",
    "..kppk.kwwk..kkkkk..",
    "..kpPpkwkwwkkwwk....",
    "..kppkkkwwkk.kk.....",
    "...kk..kwkwk........",
    ".......kkwkk........",
    ".......kw.wk........",
    ".......kw.wk........",
    "......kwk.kwk.......",
    "......kkk.kkk.......",
]
SWIPE_SKELETON = [
    "....................",
    "....................",
    "....................",
    "....................",
    "................x...",
    ".................x..",
    ".................x..",
    "................xx..",
    "...............xx...",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
]
unit("sprites/units/skeleton_warrior.json", SKELETON, skeleton, 4,
     [legs(skeleton, [".......kw..wk.......", "......kw...kw.......", ".....kwk...kwk......", ".....kkk...kkk......"]),
      legs(skeleton, ["........kwk.........", "........kwk.........", ".......kwwwk........", ".......kkkkk........"])],
     [shift(skeleton, -1, 12), overlay(shift(skeleton, 1, 12), SWIPE_SKELETON)])

SPIDER = {"k": K, "p": "#6B3F8C", "P": "#3F2557", "e": "#B6FF7A", "g": "#6FD35A"}
spiderling = [
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "......kkkk....",
    ".k.k.kpPPpk...",
    "k.kkkpPPPPkkk.",
    ".kkPpPPPPpkeek",
    "k.kkpPpPPpkgek",
    ".k.kkkkkkkkkk.",
    "..k.k.k..k.k..",
    ".k.k.k....k.k.",
    "..............",
]
unit("sprites/units/spiderling.json", SPIDER, spiderling, 3,
     [legs(spiderling, [".k.k.k..k.k...", "k.k.k....k.k..", ".............."]),
      legs(spiderling, ["..k.k.k..k.k..", "...k.k.k..k.k.", ".............."])],
     [shift(spiderling, -1, 11), overlay(shift(spiderling, 1, 11), [
         "..............", "..............", "..............", "..............", "..............",
         "..............", "..............", "..............", ".............k", "............kk",
         "..............", "..............", "..............", ".............."])],
     walk_fps=12)

BAT = {"k": K, "p": "#6B3F8C", "P": "#3F2557", "r": "#B3263A", "e": "#B6FF7A", "w": "#E8E2CC"}
bat = [
    "................",
    "................",
    "................",
    "................",
    "......k..k......",
    ".....kpkkpk.....",
    "kk...kpppek...kk",
    "kPkk.kpppwk.kkPk",
    "kPPPkkppppkkPPPk",
    ".kPPPPkppkPPPPk.",
    "..kPkPkkkkPkPk..",
    "...k.k....k.k...",
    "................",
    "................",
    "................",
    "................",
]
bat_up = [
    "................",
    "k..............k",
    "kk............kk",
    "kPk..k....k..kPk",
    "kPPk.kpkkpk.kPPk",
    ".kPPkkpppek.kPk.",
    "..kPPkpppwkkPPk.",
    "...kPkppppkPPk..",
    "....kkkppkkkk...",
    "......kkkk......",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
]
bat_down = [
    "................",
    "................",
    "................",
    "................",
    "......k..k......",
    ".....kpkkpk.....",
    ".....kpppek.....",
    "....kkpppwkk....",
    "...kPkppppkPk...",
    "..kPPkkppkkPPk..",
    ".kPPk.kkkk.kPPk.",
    ".kPk........kPk.",
    ".kk..........kk.",
    "................",
    "................",
    "................",
]
unit("sprites/units/bat.json", BAT, bat, 0, [bat_up, bat_down],
     [shift(bat_up, -1, 16), overlay(shift(bat_down, 1, 16), [
         "................", "................", "................", "................", "................",
         "................", "................", "...........kw...", "............w...", "................",
         "................", "................", "................", "................", "................",
         "................"])],
     walk_fps=12)

# ---- base minions drawn here (the other families' base minions are drawn by hand) -----------

# The Wisp: a small flame of a soul with a curling tail, hovering a little off the ground; the
# Banshee it becomes is a tall hooded shade, so the two never read alike.
WISP = {"k": K, "c": "#CFEFFF", "b": "#7FB8E6", "B": "#3C5A8C", "e": "#B6FF7A", "w": "#FFFFFF",
        "x": "#CFEFFF90"}
wisp = [
    "................",
    "..........k.....",
    ".........kck....",
    "........kbck....",
    ".......kbccck...",
    "......kbcccwck..",
    ".....kbcckcekk..",
    ".....kbcccccck..",
    ".....kbbccccck..",
    "..kk..kbbcccbk..",
    ".kBBk.kBbbbbk...",
    ".kBkkkBbbbkk....",
    "..kBBBBkkk......",
    "...kkkk.........",
    "................",
    "................",
]
WISP_SPARK = ["................"] * 4 + ["..............x.", "...............x", "..............x.",
                                         "...............x", ".............x.."] + ["................"] * 7
unit("sprites/units/wisp.json", WISP, wisp, 0,
     [shift_band(shift_band(wisp, -1, 9, 11), -1, 11, 14), shift_band(wisp, 1, 10, 14)],
     [shift(wisp, -1, 16), overlay(shift(wisp, 1, 16), WISP_SPARK)], walk_fps=10)

# The Bat Swarm: three small bats in a knot, the nearest in front; a single Bat (the Vampire
# Lord's split) spreads one pair of wide wings instead.
SWARM = {"k": K, "p": "#A878D0", "P": "#6E4C96", "e": "#B6FF7A", "w": "#E8E2CC", "r": "#B3263A"}
BAT_UP = ["kk.......kk", "kPk.k.k.kPk", "kPPkpkpkPPk", ".kPPpepPPk.", "..kkpppkk..", "....kkk...."]
BAT_DOWN = ["....k.k....", "...kpkpk...", "..kkpepkk..", ".kPPpppPPk.", "kPPkkkkkPPk", "kk.......kk"]


def paste(rows, sprite, x, y):
    out = [list(r) for r in rows]
    for j, r in enumerate(sprite):
        for i, c in enumerate(r):
            if c != "." and 0 <= x + i < len(out[0]):
                out[y + j][x + i] = c
    return ["".join(r) for r in out]


def bat_knot(front, left, back, dx=0, dy=0):
    """Three bats, wings up (True) or down (False): two behind, the nearest in front and lower;
    dx and dy move the front one (a lunge)."""
    rows = blank(20, 16)
    rows = paste(rows, BAT_UP if back else BAT_DOWN, 6, 1)
    rows = paste(rows, BAT_UP if left else BAT_DOWN, 0, 5)
    rows = paste(rows, BAT_UP if front else BAT_DOWN, 8 + dx, 8 + dy)
    return rows


bat_swarm = bat_knot(True, False, True)
BITE = ["." * 20] * 10 + ["..................w.", "...................w", "..................w."] + ["." * 20] * 3
unit("sprites/units/bat_swarm.json", SWARM, bat_swarm, 0,
     [bat_knot(False, True, False), bat_knot(True, True, False)],
     [bat_knot(False, False, True, -1, -1), overlay(bat_knot(True, True, False, 1, 0), BITE)],
     walk_fps=12)

# ---- evolutions ---------------------------------------------------------------------------


GHOUL = {"k": K, "g": "#8FB07A", "G": "#4F6E44", "e": "#B6FF7A", "p": "#6B3F8C", "P": "#3F2557",
         "c": "#E8E2CC", "r": "#B3263A", "x": "#F4F0E0A0"}
ghoul = [
    "..................",
    "..................",
    "......kkkk........",
    ".....kggggk.......",
    "....kggGgekk......",
    "....kggggrck......",
    "...kkgggkkk.......",
    "..kppkggkgggk.....",
    ".kpPpppkGgggkck...",
    ".kpppPpkkkkkkcck..",
    "..kpPppk.....kc...",
    "..kppppk..........",
    "...kpkpk..........",
    "...kgkkgk.........",
    "..kgk..kgk........",
    "..kkk..kkk........",
]
unit("sprites/units/ghoul.json", GHOUL, ghoul, 3,
     [legs(ghoul, ["..kgk...kgk.......", ".kgk.....kgk......", ".kkk.....kkk......"]),
      legs(ghoul, ["....kgkgk.........", "....kgkgk.........", "....kkkkk........."])],
     [shift(ghoul, -1, 13), overlay(shift(ghoul, 1, 13), [
         "..................", "..................", "..................", "..................",
         "..................", "..................", "..............x...", "...............x..",
         ".................x", ".................x", "................x.", "..................",
         "..................", "..................", "..................", ".................."])],
     walk_fps=10)

BANSHEE = {"k": K, "c": "#CFEFFF", "b": "#7FB8E6", "B": "#3C5A8C", "e": "#B6FF7A", "x": "#CFEFFF90"}
banshee = [
    "................",
    "......kkkk......",
    ".....kbccck.....",
    "....kbcccccK....",
    "....kbckcekk....",
    "....kbccckck....",
    "...kbbccccck....",
    "..kbbkcccccbk...",
    "..kbk.kcccckck..",
    "..kk..kccccbkcck",
    "......kbcccbk.kk",
    ".....kbbcccbk...",
    ".....kbbccbk....",
    "......kbbcbk....",
    ".......kbbk.....",
    "........kbk.....",
    ".........kk.....",
    "................",
]
BANSHEE["K"] = K
WAIL = ["................"] * 3 + ["..............x.", "...............x", "..............x.", ".............x..",
                                  "...............x"] + ["................"] * 10
unit("sprites/units/banshee.json", BANSHEE, banshee, 0,
     [shift_band(shift_band(banshee, -1, 11, 14), -2, 14, 17), shift_band(shift_band(banshee, 1, 11, 14), 1, 14, 17)],
     [shift(banshee, -1, 18), overlay(banshee, WAIL)], walk_fps=6)

PRIEST = {"k": K, "P": "#3F2557", "p": "#6B3F8C", "g": "#6FD35A", "e": "#B6FF7A", "w": "#E8E2CC",
          "W": "#8A6A4A", "x": "#B6FF7AA0"}
priest = [
    "................",
    "......kkkk...kk.",
    ".....kPPPPk.kwwk",
    "....kPPkkPPkwkek",
    "....kPkekePkkwwk",
    "....kPkkkkPk.kWk",
    "...kPPPPPPPk.kWk",
    "..kpPPgPPPPkkkWk",
    "..kpPPgPPPPkwwWk",
    "..kpPPgPPPPPkkWk",
    "..kpPPgPPPPPk.Wk",
    "..kpPPgPPPPPk.Wk",
    "..kpPPgPPPPPPk.k",
    "..kppgggPPPPPk..",
    "..kkkkkkkkkkkk..",
    "................",
]
unit("sprites/units/dark_priest.json", PRIEST, priest, 2,
     [shift_band(priest, -1, 12, 15), shift_band(priest, 1, 12, 15)],
     [shift(priest, -1, 12), overlay(priest, [
         "............x..x", "..............x.", "................", "................",
         "................", "................", "................", "................",
         "................", "................", "................", "................",
         "................", "................", "................", "................"])])

VAMPIRE = {"k": K, "P": "#2A2438", "p": "#4A3A5A", "f": "#D8D0E0", "e": "#B6FF7A", "R": "#6E1424",
           "r": "#B3263A", "w": "#E8E2CC", "x": "#B3263AA0"}
vampire = [
    "..................",
    "......kkkk........",
    ".....kPPPPk.......",
    ".....kPffPk.......",
    ".....kffkek.......",
    ".....kfffwk.......",
    "..kk..kffk..kk....",
    ".kRRkkPrrPkkRRk...",
    ".kRPPkPrrPkPPRk...",
    ".kRPPkPPPPkfkRk...",
    ".kRPPkPppPkkkRk...",
    ".kRPPkPPPPk.kRk...",
    ".kRPPkPppPk.kRk...",
    "..kRPkPkkPk.kRk...",
    "..kRPkPk.kPkRk....",
    "...kkkPk.kPkk.....",
    "......kk..kk......",
    "..................",
]
unit("sprites/units/vampire_lord.json", VAMPIRE, vampire, 3,
     [legs(vampire, ["..kRPkPk..kPkRk...", "...kkkPk...kPkk...", "......kk...kk.....", ".................."]),
      legs(vampire, ["..kRPkPkkPk.kRk...", "...kkkkPPk.kk.....", ".......kkk........", ".................."])],
     [shift(vampire, -1, 14), overlay(shift(vampire, 1, 14), [
         "..................", "..................", "..................", "..................",
         "..................", "..................", "..................", "..................",
         "..................", "..............kff.", "...............kk.", "................x.",
         "..................", "..................", "..................", "..................",
         "..................", ".................."])])

BROOD = {"k": K, "p": "#6B3F8C", "P": "#3F2557", "g": "#6FD35A", "e": "#B6FF7A", "w": "#E8E2CC"}
brood = [
    "......................",
    "......................",
    "......................",
    "...........kkkk.......",
    "..kk.....kkpPPpkk.....",
    ".k..k...kpPgPPgPpk....",
    "k.kk.k.kpPPPPPPPPk.k..",
    ".k..kkkPPgPPPPgPPkk.k.",
    "k.kk.kpPPPPPPPPPkkkk..",
    ".kk.kkpPPPgPPPPkpPPkk.",
    "k..kk.kpPPPPPPkkPPekek",
    ".kk..kkkpPPPpkkkPPPPk.",
    "k..kk.k.kkkkk.k.kkkkwk",
    ".kk..k.k.k..k.k.k..k.k",
    "k...k.k.k....k.k.k...k",
    "......................",
]
brood_step = ["......................", ".k..kk.k.kk.k.k.kk.kk.", "k..k..k.k..k.k.k..k..k", "......................"]
unit("sprites/units/broodmother.json", BROOD, brood, 3,
     [legs(brood, brood_step), legs(brood, [r[1:] + "." for r in brood_step])],
     [shift(brood, -1, 12), overlay(brood, [
         "......................"] * 9 + ["...................kk.", "....................kw", "......................",
                                           "......................", "......................", "......................",
                                           "......................"])],
     walk_fps=10)

# ---- forbidden ----------------------------------------------------------------------------

LICH = {"k": K, "p": "#6B3F8C", "P": "#3F2557", "w": "#E8E2CC", "W": "#B9B29A", "y": "#E3B341",
        "g": "#6FD35A", "e": "#B6FF7A", "t": "#6A5138", "x": "#B6FF7AA0"}
lich = [
    "....................",
    "......k.k.k.........",
    ".....kykykyk....kk..",
    ".....kyyyyyk...kggk.",
    ".....kwwwwwk...kgek.",
    ".....kwkwkek....kk..",
    ".....kwwwwwk....kt..",
    "......kWkWk....ktk..",
    "....kkkPPPkkk..ktk..",
    "...kpPPPPPPPpk.ktk..",
    "..kpPPPPPPPPPpkwtk..",
    "..kpkPPPPPPPkkwwtk..",
    "..kpkPPPPPPPk.kktk..",
    "..kwkPPPgPPPk..ktk..",
    "...k.PPPgPPPk..ktk..",
    "....kPPPgPPPk..ktk..",
    "....kPPPgPPPPk.ktk..",
    "...kpPPPgPPPPk.ktk..",
    "...kpPPPgPPPPPk.k...",
    "..kpPPPgggPPPPk.....",
    "..kppPPPPPPPPpk.....",
    "...kkpPPPPPpkk......",
    ".....kkkkkkk........",
    "....................",
]
unit("sprites/units/lich.json", LICH, lich, 0,
     [shift_band(lich, -1, 17, 23), shift_band(lich, 1, 17, 23)],
     [shift(lich, -1, 24), overlay(lich, [
         "................x...", "..................x.", "...................x", "...................x",
         "...................x", "..................x."] + ["...................."] * 18)], walk_fps=5)

ABOM = {"k": K, "f": "#B08A8A", "F": "#7A5A5E", "g": "#6FD35A", "e": "#B6FF7A", "w": "#E8E2CC",
        "r": "#B3263A", "x": "#F4F0E0A0"}
abomination = [
    "............................",
    "............................",
    "..........kkkkk.............",
    ".........kfffffk............",
    "........kffekfekk...........",
    "........kffffrrfk...........",
    "......kkkFfffffkkk..........",
    ".....kfffkFffffkffkk........",
    "....kfffffkkkkkfffffk.......",
    "...kffkfffffffffkffffk......",
    "...kfffkffgfffffkkfffk......",
    "..kffffkfffffkfffkkffk......",
    "..kfFffkffffffkffk.kffk.....",
    "..kfFffkfwfffffkfk.kfffk....",
    "..kfffkfffkffffkfk..kfffk...",
    "..kffkffffkkfffkk...kfffk...",
    "..kfkffgfffffffk....kwffwk..",
    "...kkfffffffffk.....kwkkwk..",
    "....kffffkffffk......kk.kk..",
    "....kfFffkfFffk.............",
    "....kffffkffffk.............",
    "...kffFk..kfffk.............",
    "...kfffk..kFffk.............",
    "..kffffk..kffffk............",
    "..kkkkkk..kkkkkk............",
    "............................",
]
SLAM = ["............................"] * 16 + [
    ".........................x..", "..........................x.", ".........................xx.",
    "........................x.x.", "............................"] + ["............................"] * 5
unit("sprites/units/abomination.json", ABOM, abomination, 5,
     [legs(abomination, ["....kffffk.kffffk...........", "...kffFk....kfffk...........", "...kfffk....kFffk...........",
                         "..kffffk....kffffk..........", "..kkkkkk....kkkkkk..........", "............................"]),
      legs(abomination, [".....kffffkffffk............", ".....kffFkkfffk.............", ".....kfffkkFffk.............",
                         "....kffffkkffffk............", "....kkkkkkkkkkkk............", "............................"])],
     [shift(abomination, -1, 20), overlay(shift_band(shift(abomination, 1, 20), 1, 12, 19), SLAM)], walk_fps=5)

# ---- the living ---------------------------------------------------------------------------

LANCER = {"k": K, "s": "#C9D2DC", "S": "#5C6470", "r": "#B3263A", "R": "#6E1424", "y": "#E3B341",
          "f": "#E0B08A", "t": "#8A6A4A", "x": "#F7E27AA0"}
lancer = [
    "......................",
    "......kkkk............",
    ".....kssssk...........",
    ".....ksSSSk...........",
    ".....kskfkk...........",
    ".....kssffk...........",
    "......kkkk............",
    ".....krrrrk...........",
    "....krryrrrkkkkkkkkk..",
    "....krryrrkfttttttttsk",
    "....krrrrrkkkkkkkkkkk.",
    "....krryrrk...........",
    "....kRRRRRk...........",
    ".....kSkSk............",
    ".....kSkSk............",
    ".....kskskk...........",
    "....kkk.kkk...........",
    "......................",
]
unit("sprites/units/lancer.json", LANCER, lancer, 4,
     [legs(lancer, ["....kSk..kSk..........", "....kSk...kSk.........", "....ksk...kskk........", "...kkk....kkk.........",
                    "......................"]),
      legs(lancer, ["......kSkSk...........", "......kSkSk...........", "......kskskk..........", ".....kkkkkk...........",
                    "......................"])],
     [shift(lancer, -1, 13), overlay(shift(lancer, 1, 13), [
         "......................"] * 8 + ["....................x.", ".....................x", "....................x."]
         + ["......................"] * 7)], walk_fps=10)

PALADIN = {"k": K, "s": "#C9D2DC", "S": "#5C6470", "y": "#E3B341", "Y": "#F7E27A", "w": "#F4F0E0",
           "b": "#4A6FA8", "f": "#E0B08A", "t": "#8A6A4A", "x": "#F7E27AA0"}
paladin = [
    "........................",
    ".......kkkkk.....kkk....",
    "......ksssssk...kyYyk...",
    "......ksSSSSk...kyYyk...",
    "......kskkfkk...kkykk...",
    "......ksssssk....kyk....",
    ".......kkkkk.....kyk....",
    "...kkkkkyyykkk...kyk....",
    "..kwwwkwwwwwwkk..kyk....",
    ".kwyywkwwwywwkskkktk....",
    ".kwYYwkwwyyywksskstk....",
    ".kwyywkwwwywwkkskktk....",
    ".kwwwwkwwwwwwk.kkktk....",
    "..kwwkkbbbbbbk...kk.....",
    "...kk.kbbbbbbk..........",
    "......kbbkkbbk..........",
    "......kSSk.kSSk.........",
    "......kSSk.kSSk.........",
    "......kssk.kssk.........",
    ".....kkkkk.kkkkk........",
    "........................",
]
unit("sprites/units/paladin.json", PALADIN, paladin, 4,
     [legs(paladin, [".....kSSk...kSSk........", ".....kSSk...kSSk........", ".....kssk...kssk........",
                     "....kkkkk...kkkkk.......", "........................"]),
      legs(paladin, ["......kSSkkSSk..........", ".......kSSSSk...........", ".......ksssskk..........",
                     "......kkkkkkk...........", "........................"])],
     [shift(paladin, -1, 16), overlay(shift(paladin, 1, 16), [
         "........................", "....................x...", ".....................x..", "......................x.",
         "......................x.", ".....................x..", "........................"] + ["........................"] * 14)],
     walk_fps=7)

# The player's side glows (see glow.py): the sheets just written get their halo back.
from glow import glow_player_sheets  # noqa: E402

glow_player_sheets()
