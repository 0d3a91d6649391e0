"""Writes the templates of the pages between battles (templates/ui/pages/ and the cells and rows
they are built from, templates/ui/cells/): the title page, the results, offerings, renown,
rewards, crisis, overlord and artifact pages. Every page is laid out for a phone held upright:
the canvas is 1080 units wide (2160 tall on a 1:2 screen), pinned to the top or the bottom edge,
touch targets at least 110 units (55 pixels on the smallest 540-wide window), text at least 30
units. Run from the repository root: python3 tools/content/menus.py"""

import json
import os
import sys

from dress_ui import dress

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"

# The palette of the pages.
INK = "#F4EEDD"
DIM = "#A89FB8"
GREEN = "#B6FF7A"
GOLD = "#F2D94A"
RED = "#FF6B7A"
ORANGE = "#F2A33A"
SHEET = "#2A1F3D"
BUTTON = "#3B2A57"
DARK = "#1B1426"


# ---- the building blocks --------------------------------------------------------------------

def rt(amin=(0.5, 0.5), amax=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    amax = amin if amax is None else amax
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
                                                  "pivot": list(pivot), "sizeDelta": list(size),
                                                  "anchoredPosition": list(pos)}}


def fill(inset=(0, 0, 0, 0)):
    """Stretched over the parent, inset left, bottom, right, top."""
    l, b, r, t = inset
    return rt((0, 0), (1, 1), (-(l + r), -(b + t)), ((l - r) / 2, (b - t) / 2))


def top(size, y, x=0, pivot=(0.5, 1), ax=0.5):
    return rt((ax, 1), (ax, 1), size, (x, -y), pivot)


def top_wide(height, y, inset=40):
    return rt((0, 1), (1, 1), (-2 * inset, height), (0, -y), (0.5, 1))


def bottom(size, y, x=0, ax=0.5):
    return rt((ax, 0), (ax, 0), size, (x, y), (0.5, 0))


def image(color="#FFFFFF", sprite=None, raycast=None, aspect=False):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if raycast is not None:
        f["raycastTarget"] = raycast
    if aspect:
        f["preserveAspect"] = True
    return {"type": "Image", "fields": f}


def text(s, size=36, color=INK, align="MiddleCenter", bold=False, wrap=True):
    # Drawn smaller rather than spilling out of its box at a larger interface scale.
    f = {"text": s, "fontSize": size, "color": color, "alignment": align, "bold": bold, "shrinkToFit": True}
    if not wrap:
        f["wrap"] = False
    return {"type": "Text", "fields": f}


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def node(name, *components, children=(), active=True, layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer:
        n["layer"] = layer
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


CLICK = call("Click", "AudioSource", "Play")


def button(name, rect, label, calls, color=BUTTON, size=44, label_color=INK, children=(), active=True):
    return node(name, rect, image(color), comp("Button", onClick=list(calls) + [CLICK]),
                children=[node("Label", fill((16, 0, 16, 0)), text(label, size, label_color, bold=True))] + list(children),
                active=active)


def click_sound():
    return node("Click", comp("AudioSource", clip="sounds/click", volume=0.8, group="SFX"))


def label(name, rect, s, size=36, color=INK, align="MiddleCenter", bold=False):
    return node(name, rect, text(s, size, color, align, bold))


def picture(name, rect, sprite=None, color="#FFFFFF", aspect=True):
    return node(name, rect, image(color, sprite, raycast=False, aspect=aspect))


def bar(name, rect, fill_color=GREEN, back="#120C1C"):
    return node(name, rect, image(back, raycast=False), comp("Slider", value=0.0, fillRect=f"{{path}}/Fill"),
                children=[node("Fill", rt((0, 0), (0, 1), (0, 0)), image(fill_color, raycast=False))])


def page(name, backdrop="#0E0A16FF", components=(), children=()):
    """A full-screen page: a backdrop that takes every touch, its component and its parts."""
    return {"type": "Template", "name": name, "active": False,
            "components": [fill(), image(backdrop)] + list(components),
            "children": list(children) + [click_sound()]}


def close_button(component, method="Close", y=40, label_text="CLOSE"):
    return button("Close", bottom((420, 130), y), label_text, [call(".", component, method)])


def fix_paths(n, prefix=""):
    """Fills the {path} placeholder of bars with the bar's path from the template's root."""
    here = (prefix + "/" + n["name"]) if prefix else n.get("name", "")
    for c in n.get("components", []):
        f = c.get("fields", {})
        for key, value in f.items():
            if isinstance(value, str) and "{path}" in value:
                f[key] = value.replace("{path}", here)
    for child in n.get("children", []):
        fix_paths(child, here)


def save(asset_id, template):
    for child in template.get("children", []):
        fix_paths(child)
    dress(template)  # the frame art: bevelled buttons, framed panels, sunken badges
    p = os.path.join(ROOT, asset_id + ".json")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as out:
        json.dump(template, out, indent=1)
        out.write("\n")


def cell(name, components, children):
    return {"type": "Template", "name": name, "components": components, "children": children}


# ---- the minion card (the reward information panel) ---------------------------------------

def stat_row(name, caption):
    return node(name, rt((0, 1), (1, 1), (0, 56)),
                children=[label("Caption", rt((0, 0), (0.55, 1), (0, 0)), caption, 34, DIM, "MiddleLeft"),
                          label("Value", rt((0.55, 0), (1, 1), (0, 0)), "", 38, INK, "MiddleRight", True)])


def info_card_parts():
    """The card's parts and the UI_RewardInfo fields that point at them (paths from the card)."""
    parts = [
        label("Kind", top_wide(56, 24), "BASIC MINION", 34, GREEN, bold=True),
        picture("Icon", rt((0, 1), (0, 1), (180, 180), (170, -90), (0.5, 1))),
        label("Name", rt((0, 1), (1, 1), (-360, 80), (150, -100), (0.5, 1)), "", 48, INK, "MiddleLeft", True),
        label("Description", rt((0, 1), (1, 1), (-360, 150), (150, -180), (0.5, 1)), "", 32, INK, "UpperLeft"),
        node("Stats", rt((0, 1), (1, 1), (-80, 360), (0, -340), (0.5, 1)), comp("VerticalLayoutGroup", spacing=4),
             children=[stat_row("Health", "Health"), stat_row("Damage", "Damage"), stat_row("Attack", "Attack every"),
                       stat_row("Crit", "Critical chance"), stat_row("Lives", "Lives"),
                       stat_row("Range", "Range"), stat_row("Area", "Area")]),
    ]
    fields = {"TitleText": "Kind", "Icon": "Icon", "NameText": "Name", "DescText": "Description",
              "Stat_Health": "Stats/Health/Value", "Stat_Damage": "Stats/Damage/Value",
              "Stat_ASPD": "Stats/Attack/Value", "Stat_Crit": "Stats/Crit/Value", "Stat_Life": "Stats/Lives/Value",
              "Stat_Range": "Stats/Range/Value", "Stat_Area": "Stats/Area/Value", "StatGroup": "Stats",
              "StatGroup_Range": "Stats/Range", "StatGroup_Area": "Stats/Area"}
    return parts, fields


def prefixed(fields, prefix):
    return {k: f"{prefix}/{v}" for k, v in fields.items()}


def reward_info():
    parts, fields = info_card_parts()
    sheet = node("Sheet", rt((0.5, 0.5), (0.5, 0.5), (1000, 980), (0, 60)), image(SHEET), children=parts)
    t = page("Reward Info", "#0E0A16C0", [comp("UI_RewardInfo", **prefixed(fields, "Sheet"))],
             [sheet, close_button("UI_RewardInfo", "Hide", y=300)])
    save("templates/ui/pages/reward_info", t)


# ---- the results page -----------------------------------------------------------------------

def stat_cell(name, caption, x, y, sprite=None):
    children = [label("Caption", rt((0, 1), (1, 1), (0, 44), (0, 0), (0.5, 1)), caption, 30, DIM),
                label("Value", rt((0, 0), (1, 1), (0, -50), (0, -22)), "0", 52, INK, bold=True)]
    if sprite:
        children.append(picture("Icon", rt((0, 0), (0, 0), (56, 56), (30, 36)), sprite))
    # The left or the right half of the page, less a margin, so a pair fits at every interface size.
    left = x < 0
    return node(name, rt((0, 1) if left else (0.5, 1), (0.5, 1) if left else (1, 1), (-60, 130),
                         (10 if left else -10, -y), (0.5, 1)), image("#2A1F3DC0", raycast=False), children=children)


BODY = "Body/Content/"  # where the results page's parts sit, from the page


def end_screen():
    # The page's body scrolls between the title and the button: at 100 % on a phone held upright
    # it all fits (1720 units), at a larger interface size it is the same page, scrolled.
    rows = [stat_cell("Level", "Necromancer level", -250, 470), stat_cell("Kills", "Enemies slain", 250, 470),
            stat_cell("Essence Gained", "Essence gained", -250, 615), stat_cell("Essence Spent", "Essence spent", 250, 615),
            stat_cell("Summoned", "Minions summoned", -250, 760),
            stat_cell("Skulls", "Skulls gained", 250, 760, "sprites/ui/skull")]
    renown = node("Renown", top_wide(230, 20), image("#2A1F3DC0", raycast=False), children=[
        picture("Necromancer", rt((0, 0.5), (0, 0.5), (170, 200), (100, 0))),
        label("Caption", rt((0, 1), (1, 1), (-230, 50), (115, -12), (0.5, 1)), "RENOWN", 32, DIM, "MiddleLeft", True),
        label("Granted", rt((1, 1), (1, 1), (300, 60), (-20, -8), (1, 1)), "+0xp", 44, GREEN, "MiddleRight", True),
        node("Level Badge", rt((0, 0), (0, 0), (90, 90), (240, 70)), image("#120C1C", raycast=False),
             children=[label("Level", fill(), "0", 48, GOLD, bold=True)]),
        bar("Bar", rt((0, 0), (1, 0), (-340, 44), (150, 88))),
        label("XP", rt((0, 0), (1, 0), (-340, 50), (150, 30)), "0 / 25", 34, INK),
    ])
    boss = node("Boss", top_wide(150, 290), image("#2A1F3DC0", raycast=False), children=[
        picture("Icon", rt((0, 0.5), (0, 0.5), (120, 120), (80, 0))),
        label("Caption", rt((0, 1), (1, 1), (-420, 44), (60, -10), (0.5, 1)), "FOE", 30, DIM, "MiddleLeft"),
        label("Name", rt((0, 0), (1, 0), (-420, 70), (60, 40)), "", 44, INK, "MiddleLeft", True),
        picture("Hourglass", rt((1, 0.5), (1, 0.5), (56, 56), (-230, 0)), "sprites/ui/hourglass"),
        label("Duration", rt((1, 0.5), (1, 0.5), (190, 80), (-110, 0)), "00:00", 48, INK, bold=True),
    ])
    def total(name, caption):
        return node(name, rt(size=(300, 54)), children=[
            label("Caption", rt((0, 0), (0.45, 1), (0, 0)), caption, 30, DIM, "MiddleLeft"),
            label("Value", rt((0.45, 0), (1, 1), (0, 0)), "+0.0%", 32, INK, "MiddleRight", True)])
    m = BODY + "Mutations/Totals/"
    mutations = node("Mutations", top_wide(240, 905), image("#2A1F3DC0", raycast=False), comp(
        "UI_TotalMinionMutationStat", Health=m + "Health/Value", Life=m + "Lives/Value",
        Damage=m + "Damage/Value", AttackSpeed=m + "Speed/Value",
        CritChance=m + "Crit/Value", AttackRange=m + "Range/Value",
        AttackArea=m + "Area/Value"), children=[
        label("Caption", top_wide(44, 6, 20), "MUTATIONS OF THE BATTLE", 30, DIM, "MiddleLeft", True),
        node("Totals", rt((0, 0), (1, 1), (-30, -54), (0, -24)), comp(
            "GridLayoutGroup", cellSize=[300, 54], spacing=[36, 6], constraint="FixedColumnCount", constraintCount=3,
            childAlignment="UpperCenter", shrinkCellsToFit=True),
            children=[total("Health", "Health"), total("Damage", "Damage"), total("Speed", "Speed"),
                      total("Crit", "Crit"), total("Range", "Range"), total("Area", "Area"),
                      total("Lives", "Lives")])])
    crisis = node("Crisis", top_wide(90, 1160), image("#5E1420C0", raycast=False), children=[
        label("Caption", rt((0, 0), (0.6, 1), (0, 0)), "CRISIS LEVEL", 36, ORANGE, "MiddleCenter", True),
        label("Level", rt((0.6, 0), (1, 1), (0, 0)), "0", 48, INK, bold=True)])
    minions = node("Minions", top_wide(460, 1250),
                   image("#2A1F3DC0", raycast=False), comp("ScrollRect", content=BODY + "Minions/Viewport/Content",
                                                           viewport=BODY + "Minions/Viewport"),
                   children=[
                       node("Header", top_wide(50, 8, 10), children=[
                           label("Minion", rt((0, 0), (0.45, 1), (0, 0)), "MINION", 30, DIM, "MiddleCenter", True),
                           label("Summoned", rt((0.45, 0), (0.7, 1), (0, 0)), "SUMMONED", 30, DIM, "MiddleCenter", True),
                           label("Damage", rt((0.7, 0), (1, 1), (0, 0)), "DAMAGE", 30, DIM, "MiddleRight", True)]),
                       node("Viewport", rt((0, 0), (1, 1), (-20, -70), (0, -30)), image("#00000000"), comp("RectMask"),
                            children=[node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                                           comp("VerticalLayoutGroup", spacing=6), comp("ContentSizeFitter"))])])
    b = BODY
    body = node("Body", rt((0, 0), (1, 1), (0, -430), (0, -15)), image("#00000000"), comp("RectMask"),
                comp("ScrollRect", content=b[:-1]), children=[
                    node("Content", rt((0, 1), (1, 1), (0, 1720), (0, 0), (0.5, 1)),
                         children=[renown, boss, *rows, mutations, crisis, minions])])
    t = page("End Screen", "#0E0A16FF", [comp(
        "UI_EndScreen", Victory="Victory", Defeat="Defeat", OverlordIcon=b + "Renown/Necromancer",
        FameLevel=b + "Renown/Level Badge/Level", FameXPBar=b + "Renown/Bar", FameXP=b + "Renown/XP",
        XPGranted=b + "Renown/Granted", BossIcon=b + "Boss/Icon", BattleDuration=b + "Boss/Duration",
        WantedLevel=b + "Boss/Name", NecromancerLevel=b + "Level/Value", EssenceSpent=b + "Essence Spent/Value",
        EssenceGained=b + "Essence Gained/Value", Kills=b + "Kills/Value", SkullsGained=b + "Skulls/Value",
        MinionsSummoned=b + "Summoned/Value", CrisisLevel=b + "Crisis/Level", CrisisLevelPanel=b + "Crisis",
        TotalMinionMutationStatPanel=b + "Mutations", MinionGameStatGridLayout=b + "Minions/Viewport/Content",
        MinionGameStatTemplate="templates/ui/cells/minion_game_stat", VictorySFX="sounds/victory",
        DefeatSFX="sounds/defeat")],
        [label("Victory", top_wide(170, 50), "VICTORY", 120, GOLD, bold=True),
         label("Defeat", top_wide(170, 50), "DEFEAT", 120, RED, bold=True),
         body,
         button("Continue", bottom((520, 140), 40), "CONTINUE", [call(".", "UI_EndScreen", "GoToNextPage")])])
    save("templates/ui/pages/end_screen", t)
    save("templates/ui/cells/minion_game_stat", cell("Minion Row", [
        rt((0, 1), (1, 1), (0, 96)), image("#1B1426C0", raycast=False),
        comp("UI_MinionGameStatGroup", Icon="Icon", Name="Name", Summoned="Summoned", DamageDealt="Damage")], [
        picture("Icon", rt((0, 0.5), (0, 0.5), (80, 80), (56, 0))),
        label("Name", rt((0, 0), (0.45, 1), (-110, 0), (110 / 2 + 0, 0)), "", 36, INK, "MiddleLeft", True),
        label("Summoned", rt((0.45, 0), (0.7, 1), (0, 0)), "0", 38, GREEN, "MiddleCenter", True),
        label("Damage", rt((0.7, 0), (1, 1), (-20, 0), (-10, 0)), "0", 38, ORANGE, "MiddleRight", True)]))


# ---- offerings ------------------------------------------------------------------------------

def offering_line(n, at):
    here = f"{at}/Level {n}"
    return node(f"Level {n}", rt((0, 1), (1, 1), (0, 120)), image("#1B1426C0", raycast=False),
                comp("UI_OfferingUpgradeInfoPanel", UpgradeLevelText=f"{here}/Level", UpgradeDescText=f"{here}/Text",
                     UpgradeIcon=f"{here}/Mark", BoughtSprite="sprites/ui/mark_bought",
                     NotBoughtSprite="sprites/ui/mark_empty"),
                children=[picture("Mark", rt((0, 0.5), (0, 0.5), (64, 64), (50, 0)), "sprites/ui/mark_empty"),
                          label("Level", rt((0, 0), (0, 1), (120, 0), (150, 0)), "LV 1", 38, GOLD, bold=True),
                          label("Text", rt((0, 0), (1, 1), (-240, -8), (110, 0)), "", 30, INK, "MiddleLeft")])


def offerings():
    save("templates/ui/cells/offering_button", cell("Offering", [
        rt((0, 1), (0, 1), (246, 290), (0, 0), (0, 1)),
        comp("UI_OfferingButton", InfoButton="Press", MinionIcon="Icon", NameText="Name",
             UpgradeIcons=["Marks/1", "Marks/2", "Marks/3"], BoughtSprite="sprites/ui/mark_bought",
             NotBoughtSprite="sprites/ui/mark_empty")], [
        node("Press", fill(), image(BUTTON), comp("Button", onClick=[call(".", "UI_OfferingButton", "OnButtonClicked")])),
        # In shares of the cell, which the grid makes smaller when the page has less room; room
        # for a long name on two lines ("Bone Marksman") in a cell four of which fit across.
        picture("Icon", rt((0.24, 0.51), (0.76, 0.96), (0, 0))),
        node("Name", rt((0.01, 0.225), (0.99, 0.5), (0, 0)), text("", 30, INK, bold=True)),
        node("Marks", rt((0.07, 0.03), (0.93, 0.22), (0, 0)),
             comp("HorizontalLayoutGroup", spacing=12, childAlignment="MiddleCenter", shrinkChildrenToFit=True),
             children=[picture(str(n), rt(size=(56, 56)), "sprites/ui/mark_empty") for n in (1, 2, 3)]),
    ]))
    parts, fields = info_card_parts()
    body = "Upgrade/Body/Content"
    card = node("Card", rt((0, 1), (1, 1), (0, 720), (0, 0), (0.5, 1)), image(SHEET), children=parts)
    upgrade = node("Upgrade", fill(), image("#0E0A16F4"), comp(
        "UI_OfferingUpgrades", Skulls="Upgrade/Skulls/Value", UpgradeButton="Upgrade/Offer",
        UpgradeButtonLabel="Upgrade/Offer/Label", UpgradeButtonCost="Upgrade/Offer/Cost", Hint="Upgrade/Hint",
        MinionInfoPanel=f"{body}/Card", OfferingPage=".", UpgradeSuccess="sounds/offering_upgrade",
        UpgradeInfoPanels=[f"{body}/Levels/Level {n}" for n in (1, 2, 3)]),
        active=False, children=[
            label("Title", top_wide(110, 40), "OFFERING", 76, GOLD, bold=True),
            skulls_counter("Skulls", 160),
            # The card and the levels scroll when a larger interface leaves them too little room.
            node("Body", rt((0, 0), (1, 1), (-80, -(270 + 520)), (0, (520 - 270) / 2)), image("#00000000"),
                 comp("ScrollRect", content=f"{body}", horizontal=False), comp("RectMask"), children=[
                     node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                          comp("VerticalLayoutGroup", spacing=20), comp("ContentSizeFitter"), children=[
                              # The card puts itself last when it is shown.
                              node("Levels", rt((0, 1), (1, 1), (0, 380), (0, 0), (0.5, 1)),
                                   comp("VerticalLayoutGroup", spacing=10),
                                   children=[offering_line(n, f"{body}/Levels") for n in (1, 2, 3)]),
                              card])]),
            node("Offer", bottom((620, 150), 350), image("#4B6B2A"),
                 comp("Button", onClick=[call("Upgrade", "UI_OfferingUpgrades", "OnUpgradeClicked"), CLICK]), children=[
                     label("Label", rt((0, 0), (0.5, 1), (0, 0), (20, 0)), "OFFER", 48, INK, bold=True),
                     picture("Skull", rt((0.5, 0.5), (0.5, 0.5), (64, 64), (40, 0)), "sprites/ui/skull"),
                     label("Cost", rt((0.5, 0), (1, 1), (-90, 0), (70, 0)), "1000", 46, GOLD, "MiddleLeft", True)]),
            label("Hint", bottom((1000, 70), 270), "", 34, RED),
            button("Close", bottom((420, 130), 60), "BACK", [call("Upgrade", "UI_OfferingUpgrades", "Close")]),
        ])
    # The card sits inside the upgrade page, whose UI_RewardInfo is its own component.
    card["components"].append(comp("UI_RewardInfo", **prefixed(fields, f"{body}/Card")))
    confirm = node("Confirm", fill(), image("#0E0A16D8"), active=False, children=[
        node("Box", rt(size=(900, 520)), image(SHEET), children=[
            label("Question", top_wide(260, 40), "", 44, INK),
            button("Yes", bottom((340, 130), 40, -190), "RESET", [call(".", "UI_OfferingPage", "ConfirmReset")], "#5A1E2A"),
            button("No", bottom((340, 130), 40, 190), "KEEP", [call(".", "UI_OfferingPage", "CancelReset")])])])
    t = page("Offerings", components=[comp(
        "UI_OfferingPage", OfferingButtonTemplate="templates/ui/cells/offering_button", ContentPanel="Grid",
        Skulls="Skulls/Value", OfferingUpgradePage="Upgrade", ResetButton="Reset", ResetConfirmPanel="Confirm",
        ResetConfirmText="Confirm/Box/Question")], children=[
        label("Title", top_wide(110, 40), "OFFERINGS", 80, GOLD, bold=True),
        skulls_counter("Skulls", 160),
        label("About", top_wide(110, 250), "Offer skulls to make a minion sturdier in every battle to come.", 34, DIM),
        # Four across: the sixteen minion types (a base minion and an evolution of each of the eight
        # families) fill four rows above the page's buttons, smaller when the page has less room.
        node("Grid", rt((0, 0), (1, 1), (-60, -(370 + 220)), (0, (220 - 370) / 2)),
             comp("GridLayoutGroup", cellSize=[246, 290], spacing=[12, 20], constraint="FixedColumnCount",
                  constraintCount=4, childAlignment="UpperCenter", shrinkCellsToFit=True)),
        button("Reset", rt((0, 0), (0.5, 0), (-70, 130), (5, 60), (0.5, 0)), "RESET", [call(".", "UI_OfferingPage", "AskReset")], "#5A1E2A"),
        button("Close", rt((0.5, 0), (1, 0), (-70, 130), (-5, 60), (0.5, 0)), "CLOSE", [call(".", "UI_OfferingPage", "Close")]),
        upgrade, confirm])
    save("templates/ui/pages/offerings", t)


def skulls_counter(name, y):
    return node(name, top((360, 90), y), image("#120C1CC0", raycast=False), children=[
        picture("Icon", rt((0, 0.5), (0, 0.5), (72, 72), (56, 0)), "sprites/ui/skull"),
        label("Value", rt((0, 0), (1, 1), (-110, 0), (45, 0)), "0", 48, GOLD, "MiddleLeft", True)])


# ---- renown ---------------------------------------------------------------------------------

def reward_button():
    save("templates/ui/cells/reward_button", cell("Reward", [
        rt((0, 1), (0, 1), (100, 100), (0, 0), (0, 1)), image(BUTTON),
        comp("Button", onClick=[call(".", "UI_RewardInfoButton", "OnButtonClicked")]),
        comp("UI_RewardInfoButton", InfoButton=".", RewardIcon="Icon", HeroGlow="Glow")], [
        picture("Glow", fill((-10, -10, -10, -10)), "sprites/ui/glow", "#F2D94A"),
        picture("Icon", fill((10, 10, 10, 10)))]))


def renown():
    reward_button()
    save("templates/ui/cells/reward_group", cell("Fame Level", [
        rt((0, 1), (1, 1), (0, 220)), image("#2A1F3DC0", raycast=False),
        comp("UI_RewardGroup", LevelText="Badge/Level", RewardInfoTemplate="templates/ui/cells/reward_button",
             RewardPanel="Rewards")], [
        node("Badge", rt((0, 0.5), (0, 0.5), (170, 190), (100, 0)), image("#120C1C", raycast=False), children=[
            label("Caption", top_wide(44, 16, 4), "FAME", 30, DIM, bold=True),
            label("Level", rt((0, 0), (1, 1), (0, -56), (0, -24)), "0", 72, GOLD, bold=True)]),
        node("Rewards", rt((0, 0), (1, 1), (-220, -30), (100, 0)),
             comp("HorizontalLayoutGroup", spacing=8, childAlignment="MiddleLeft", childControlCrossSize=False,
                  shrinkChildrenToFit=True))]))
    header = node("Fame", top_wide(300, 150), image("#2A1F3DC0", raycast=False), children=[
        label("Level", rt((0, 1), (0, 1), (300, 110), (170, -10), (0.5, 1)), "~0~", 80, GOLD, bold=True),
        bar("Bar", rt((0, 1), (1, 1), (-420, 44), (150, -50), (0.5, 1))),
        label("XP", rt((0, 1), (1, 1), (-420, 50), (150, -100), (0.5, 1)), "0 / 25", 36),
        label("Essence Caption", rt((0, 0), (1, 0), (-60, 60), (0, 80)), "Every battle starts with this much essence:", 32, DIM),
        node("Essence", bottom((300, 70), 10), children=[
            picture("Icon", rt((0, 0.5), (0, 0.5), (60, 60), (40, 0)), "sprites/ui/essence"),
            label("Value", rt((0, 0), (1, 1), (-90, 0), (40, 0)), "0", 46, GREEN, "MiddleLeft", True)])])
    track = node("Track", rt((0, 0), (1, 1), (-60, -(470 + 200)), (0, -(470 - 200) / 2)), image("#00000000"),
                 comp("ScrollRect", content="Track/Content"), comp("RectMask"),
                 comp("UI_RewardTrack", MainCanvas="Track", ScrollArea="Track", MainArea="Track/Content",
                      VerticalBox="Track/Content"),
                 children=[node("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                                comp("VerticalLayoutGroup", spacing=14), comp("ContentSizeFitter"))])
    t = page("Renown", components=[comp(
        "UI_RenownRewardPage", FameLevel="Fame/Level", FameXPBar="Fame/Bar", FameXP="Fame/XP",
        StartingEssence="Fame/Essence/Value", RewardGroupTemplate="templates/ui/cells/reward_group",
        RewardGroupPanel="Track/Content", Track="Track")], children=[
        label("Title", top_wide(110, 30), "RENOWN", 80, GOLD, bold=True), header, track,
        button("Close", bottom((420, 130), 50), "CLOSE", [call(".", "UI_RenownRewardPage", "Close")])])
    save("templates/ui/pages/renown", t)
    popup = page("Reward Popup", "#0E0A16D8", [comp(
        "UI_RewardScreenPopup", RewardInfoTemplate="templates/ui/cells/reward_button",
        NecromancerContainer="Sheet/Necromancers", MinionContainer="Sheet/Minions", EssenceText="Sheet/Essence/Value",
        RewardSound="sounds/reward")], [
        node("Sheet", rt(size=(1000, 1200), pos=(0, 80)), image(SHEET), children=[
            label("Title", top_wide(110, 30), "YOUR RENOWN GROWS!", 64, GOLD, bold=True),
            label("Necromancers Caption", top_wide(60, 170), "New necromancers", 36, DIM),
            node("Necromancers", top_wide(190, 240), comp("HorizontalLayoutGroup", spacing=20, childAlignment="MiddleCenter",
                                                          childControlCrossSize=False)),
            label("Minions Caption", top_wide(60, 460), "New minions", 36, DIM),
            node("Minions", top_wide(190, 530), comp("HorizontalLayoutGroup", spacing=20, childAlignment="MiddleCenter",
                                                     childControlCrossSize=False)),
            label("Essence Caption", top_wide(60, 760), "Every battle now starts with", 36, DIM),
            node("Essence", top((320, 80), 830), children=[
                picture("Icon", rt((0, 0.5), (0, 0.5), (64, 64), (40, 0)), "sprites/ui/essence"),
                label("Value", rt((0, 0), (1, 1), (-90, 0), (40, 0)), "0", 52, GREEN, "MiddleLeft", True)]),
            button("OK", bottom((420, 130), 50), "WONDERFUL", [call(".", "UI_RewardScreenPopup", "Close")])])])
    save("templates/ui/pages/reward_popup", popup)
    screen = page("Reward Screen", "#0E0A16FF", [comp(
        "UI_RewardScreen", PendingPayment="Pending/Value", LootIcon="Loot/Icon", LootName="Loot Name",
        LootDescription="Loot Text", LootRay="Loot/Ray", BTN_SummonReward="Open", BTN_HideReward="Next",
        CircleCenterIcon="Loot/Chest")], [
        label("Title", top_wide(110, 60), "REWARDS", 80, GOLD, bold=True),
        node("Pending", top((600, 80), 190), children=[
            label("Caption", rt((0, 0), (0.75, 1), (0, 0)), "Still to open:", 40, DIM, "MiddleRight"),
            label("Value", rt((0.75, 0), (1, 1), (0, 0)), "0", 52, GREEN, "MiddleCenter", True)]),
        node("Loot", rt(size=(700, 700), pos=(0, 200)), children=[
            picture("Circle", fill(), "sprites/ui/glow", "#6FD35A"),
            node("Ray", fill((-60, -60, -60, -60)), image("#FFFFFF", "sprites/ui/loot_ray", raycast=False)),
            picture("Chest", fill((170, 170, 170, 170)), "sprites/ui/reward_chest"),
            picture("Icon", fill((170, 170, 170, 170)))]),
        label("Loot Name", rt((0, 0.5), (1, 0.5), (-80, 90), (0, -280)), "", 60, GOLD, bold=True),
        label("Loot Text", rt((0, 0.5), (1, 0.5), (-120, 200), (0, -430)), "", 38, INK, "UpperCenter"),
        button("Open", bottom((520, 150), 120), "OPEN", [call(".", "UI_RewardScreen", "SummonReward")], "#4B6B2A"),
        button("Next", bottom((520, 150), 120), "NEXT", [call(".", "UI_RewardScreen", "HideReward")])])
    save("templates/ui/pages/reward_screen", screen)


# ---- the crisis page ------------------------------------------------------------------------

def crisis():
    t = page("Crisis", "#12060AFF", [comp(
        "UI_CrisisPage", BGM="music/crisis", CrisisLevelText="Level/Value", BonusSkullText="Bonus/Value",
        ArmySpawnInfoText="Army", Title="Title", TitleHighlight="Highlight", CrisisLabel="Level/Caption",
        Glow="Glow", Icon="Icon", IncreaseButton="Level/Raise", DecreaseButton="Level/Lower", Hint="Hint",
        MaxCrisisNote="Highest",
        NormalCrisisColor_Text=ORANGE, NormalCrisisColor_TextHighlight="#5E142080", NormalCrisisColor_Glow="#F2A33A60",
        NormalCrisisColor_Icon="#FFFFFF", NormalCrisisColor_Effect=ORANGE,
        MaxCrisisColor_Text="#FF3B3B", MaxCrisisColor_TextHighlight="#B3263AC0", MaxCrisisColor_Glow="#FF3B3BA0",
        MaxCrisisColor_Icon="#FF8A8A", MaxCrisisColor_Effect="#FF3B3B")], [
        node("Highlight", top_wide(150, 40, 0), image("#5E142080", raycast=False)),
        label("Title", top_wide(150, 40), "CRISIS", 96, ORANGE, bold=True),
        picture("Glow", top((360, 360), 210), "sprites/ui/glow", "#F2A33A60"),
        picture("Icon", top((240, 240), 270), "sprites/ui/crisis"),
        node("Level", top_wide(200, 600), image("#2A1F3DC0", raycast=False), children=[
            label("Caption", top_wide(50, 6), "CRISIS LEVEL", 36, ORANGE, bold=True),
            label("Value", rt((0.5, 0), (0.5, 0), (300, 140), (0, 10), (0.5, 0)), "0", 110, INK, bold=True),
            button("Lower", rt((0, 0), (0, 0), (150, 130), (130, 20), (0.5, 0)), "-", [call(".", "UI_CrisisPage", "DecreaseCrisis")], size=80),
            button("Raise", rt((1, 0), (1, 0), (150, 130), (-130, 20), (0.5, 0)), "+", [call(".", "UI_CrisisPage", "IncreaseCrisis")], size=80)]),
        node("Bonus", top_wide(100, 820), children=[
            # A row about the middle: it fits at every interface size.
            picture("Skull", rt((0.5, 0.5), (0.5, 0.5), (72, 72), (-170, 0)), "sprites/ui/skull"),
            label("Caption", rt((0.5, 0), (0.5, 1), (170, 0), (-39, 0)), "Skulls", 40, DIM, "MiddleLeft"),
            label("Value", rt((0.5, 0), (0.5, 1), (220, 0), (166, 0)), "+0%", 56, GOLD, "MiddleLeft", True)]),
        label("Highest", top_wide(60, 930), "THE HIGHEST CRISIS!", 40, "#FF3B3B", bold=True),
        label("Army", rt((0, 0), (1, 1), (-100, -1010 - 270), (0, -(1010 - 270) / 2)), "", 38, INK, "UpperCenter"),
        label("Hint", rt((0, 0), (1, 0), (-80, 70), (0, 190), (0.5, 0)), "", 34, DIM),
        button("Close", bottom((420, 130), 60), "CLOSE", [call(".", "UI_CrisisPage", "ClosePage")])])
    save("templates/ui/pages/crisis", t)


# ---- overlords ------------------------------------------------------------------------------

def overlords():
    save("templates/ui/cells/overlord_cell", cell("Overlord", [
        rt((0, 1), (0, 1), (460, 400), (0, 0), (0, 1)), image("#2A1F3D"),
        comp("Button", onClick=[call(".", "UI_GridElement_Overlord", "OverlordSelected")]),
        comp("UI_GridElement_Overlord", Text="Title", Button=".", Background=".", OverlordIcon="Icon",
             Frame="Frame", LockMark="Lock")], [
        node("Frame", fill((-8, -8, -8, -8)), image("#B6FF7AC0", raycast=False), active=False),
        node("Back", fill(), image("#2A1F3D", raycast=False)),
        # In shares of the cell, which the grid makes smaller when the page has less room.
        picture("Icon", rt((0.15, 0.26), (0.85, 0.965), (0, 0))),
        picture("Lock", rt((0.8, 0.78), (0.97, 0.98), (0, 0)), "sprites/ui/padlock"),
        label("Title", rt((0.02, 0.025), (0.98, 0.25), (0, 0)), "", 32, INK, bold=True)]))
    unlock = node("Unlock", bottom((760, 140), 190), image("#4B3F63"), comp("Button", onClick=[]), children=[
        label("Label", rt((0, 0), (0.62, 1), (0, 0)), "HOLD TO UNLOCK", 40, INK, bold=True),
        node("Cost", rt((0.62, 0), (1, 1), (0, 0)), children=[
            node("Spacer", rt((0, 0.5), (0, 0.5), (70, 70), (40, 0)), children=[picture("Icon", fill(), "sprites/ui/skull")]),
            label("Value", rt((0, 0), (1, 1), (-80, 0), (40, 0)), "0", 46, GOLD, "MiddleLeft", True)]),
        bar("Bar", rt((0, 0), (1, 0), (0, 18), (0, 0), (0.5, 0)), GREEN, "#00000080")])
    t = page("Overlords", components=[comp(
        "UI_OverlordSelection", GridLayout="Grid", GridElement_Overlord="templates/ui/cells/overlord_cell",
        SummonKnowledgeLabel="Asks/Caption", SummonKnowledgeValue="Asks/Value", PowerDescription="Power",
        UnlockButton="Unlock", ButtonText="Unlock/Label", CurrencyValue="Skulls/Value", IconSpacer_Cost="Unlock/Cost/Spacer",
        CostIcon="Unlock/Cost/Spacer/Icon", CostValue="Unlock/Cost/Value", UnlockingBar="Unlock/Bar", UnlockDuration=1.5,
        Hint="Hint")], children=[
        label("Title", top_wide(110, 30), "OVERLORDS", 80, GOLD, bold=True),
        skulls_counter("Skulls", 150),
        # The grid takes what the texts and buttons below leave, its cells smaller when it must.
        node("Grid", rt((0, 0), (1, 1), (-100, -(270 + 680)), (0, (680 - 270) / 2)),
             comp("GridLayoutGroup", cellSize=[460, 400], spacing=[40, 40], constraint="FixedColumnCount",
                  constraintCount=2, childAlignment="MiddleCenter", shrinkCellsToFit=True)),
        label("Power", rt((0, 0), (1, 0), (-140, 130), (0, 540), (0.5, 0)), "Pick an overlord to see what it brings.", 36, INK),
        node("Asks", rt((0, 0), (1, 0), (-80, 130), (0, 400), (0.5, 0)), children=[
            label("Caption", top_wide(50, 0, 0), "TO UNLOCK", 32, DIM, bold=True),
            label("Value", top_wide(80, 50, 0), "", 36, GREEN)]),
        label("Hint", rt((0, 0), (1, 0), (-80, 60), (0, 336), (0.5, 0)), "", 34, ORANGE),
        unlock,
        button("Close", bottom((420, 130), 40), "CLOSE", [call(".", "UI_OverlordSelection", "Close")])])
    save("templates/ui/pages/overlords", t)


# ---- artifacts ------------------------------------------------------------------------------

def artifacts():
    save("templates/ui/cells/artifact_cell", cell("Artifact", [
        rt((0, 1), (0, 1), (220, 220), (0, 0), (0, 1)), image("#2A1F3D"),
        comp("Button", onClick=[call(".", "UI_GridElement_Artifact", "SelectMe")]),
        comp("UI_GridElement_Artifact", ArtifactIcon="Icon", EquippedIcon="Equipped", SelectIcon="Selected",
             SelectButton=".")], [
        node("Selected", fill((-8, -8, -8, -8)), image("#F2D94AC0", raycast=False), active=False),
        node("Back", fill(), image("#2A1F3D", raycast=False)),
        picture("Icon", fill((30, 30, 30, 30))),
        picture("Equipped", rt((1, 1), (1, 1), (72, 72), (-40, -40)), "sprites/ui/equipped")]))
    save("templates/ui/cells/artifact_slot", cell("Slot", [
        rt(size=(220, 220)), image("#4B3F63"), comp("Button", onClick=[call(".", "UI_ArtifactSlot", "OnSlotClicked")]),
        comp("UI_ArtifactSlot", EmptySlotColor="#4B3F63", UsedSlotColor="#6B8C4A", ArtifactIcon="Icon", EmptyMark="Empty")], [
        label("Empty", fill(), "EMPTY", 32, DIM, bold=True),
        picture("Icon", fill((26, 26, 26, 26)))]))
    t = page("Artifacts", components=[comp(
        "UI_ArtifactSelection", GridElement_Artifact="templates/ui/cells/artifact_cell",
        ArtifactSlot="templates/ui/cells/artifact_slot", GridLayout="Grid", HorizontalBox_ArtifactSlots="Slots",
        ArtifactDescription="Description", ArtifactFullPopup="Full", NothingUnlockedNote="Nothing")], children=[
        label("Title", top_wide(110, 30), "ARTIFACTS", 80, GOLD, bold=True),
        label("Slots Caption", top_wide(60, 150), "Equipped for every battle (tap a slot to empty it)", 32, DIM),
        node("Slots", top_wide(230, 220), comp("HorizontalLayoutGroup", spacing=40, childAlignment="MiddleCenter",
                                                  childControlCrossSize=False, shrinkChildrenToFit=True)),
        label("Grid Caption", top_wide(60, 480), "Tap to read, tap again to equip or take off", 32, DIM),
        node("Grid", top_wide(720, 560, 30), comp("GridLayoutGroup", cellSize=[220, 220], spacing=[30, 30],
                                                   constraint="FixedColumnCount", constraintCount=4,
                                                   childAlignment="UpperCenter", shrinkCellsToFit=True)),
        label("Nothing", top_wide(200, 640), "No artifact yet: renown brings them. Look at the rewards of each fame level.", 40, DIM),
        label("Description", rt((0, 0), (1, 0), (-100, 300), (0, 200), (0.5, 0)), "", 38, INK, "UpperCenter"),
        node("Full", bottom((1000, 140), 220), image("#5E1420F0"),
             comp("Button", onClick=[call(".", "UI_ArtifactSelection", "HidePopup"), CLICK]), active=False,
             children=[label("Text", fill((20, 0, 20, 0)), "All three slots are taken: empty one first.", 38, INK, bold=True)]),
        button("Close", bottom((420, 130), 60), "CLOSE", [call(".", "UI_ArtifactSelection", "Close")])])
    save("templates/ui/pages/artifacts", t)


# ---- the help page and the credits ---------------------------------------------------------

# The rules page, written for a player new to the graveyard: a heading with its icon, then a
# short paragraph, for each thing a battle or the road between battles asks of them.
RULES = [
    ("sprites/necromancers/mortis#idle", "Your graveyard",
     "You never fight in person. The living march down from their castle at the top of the field; "
     "your horde rises from the graveyard at the bottom and marches up to meet them."),
    ("sprites/circles/emblem_zombie", "Summoning circles",
     "Circles raise your minions, each on its own timer. Tap SUMMON CIRCLE to buy one: the battle "
     "pauses while you drag it onto the graveyard (white: it fits; red: no room), then tap DONE. "
     "A circle dropped on the striped SELL zone is sold for half its price."),
    ("sprites/ui/essence", "Essence",
     "Essence pays for everything. It flows in every second, from you and from each of your circles; "
     "the bar at the bottom shows what you hold and what comes in each second."),
    ("sprites/ui/evolve", "Levels",
     "LEVEL UP spends essence to raise your necromancer's level. Every level brings a mutation, "
     "higher levels draw better circles, and each level costs more than the last."),
    ("sprites/mutations/tome", "Mutations",
     "A level-up pauses the battle and offers up to three mutations: tap one and it strengthens "
     "your minions for the rest of the battle. At levels 10, 20 and on, a family of minions may "
     "evolve. REROLL draws a new offer; the TOME shows what you have taken."),
    ("sprites/units/spearman#idle", "Waves",
     "The living come in waves. Each wave sends its armies down the field and fills its ranks again "
     "as they fall. Later waves come bigger and meaner."),
    ("sprites/ui/crisis", "The boss",
     "Every battle has a boss. It waits before its castle, then marches out. Each time its health "
     "falls past a mark, the next wave comes early. Kill the boss to win."),
    ("sprites/ui/heart", "Your champion",
     "Your overlord stands at the top of the graveyard. If it falls, the battle is lost: keep your "
     "horde between it and the living."),
    ("sprites/ui/reward_chest", "Renown",
     "Every battle, won or lost, earns renown for what your horde did. Each fame level brings new "
     "necromancers, minion families and artifacts. A win raises your wanted level, and the next "
     "battle is harder."),
    ("sprites/ui/skull", "Skulls",
     "Every kill pays skulls when the battle ends. Spend them on OFFERINGS (from fame level 4) to "
     "make a minion type sturdier for good, and on new overlords. From wanted level 12 the CRISIS "
     "page calls elite armies into your battles for more skulls."),
    ("sprites/ui/hourglass", "Pause and speed",
     "Any page you open pauses the battle. The speed button under the TOME makes it run half as "
     "fast again. The back key asks before you leave a battle; SURRENDER below gives it up at once."),
]

CREDITS = [
    ("WIGHTMOOR", None,
     "A graveyard fairy tale of summoning circles and a horde that never stops growing. Design, "
     "code, pixel art, sound and music were all made for this game."),
    ("The engine", None,
     "Our own small 2D engine, written in C++20 for this game: its scene, physics, steering, "
     "interface, drawing and synthesiser. Every sprite is pixel art written as text, every sound is "
     "synthesised and every tune is rendered from note patterns."),
    ("SDL2", "zlib licence",
     "Simple DirectMedia Layer: the window, input and sound device. Copyright \u00a9 1997-2023 "
     "Sam Lantinga."),
    ("SDL2_ttf", "zlib licence",
     "Text drawing. Copyright \u00a9 2001-2022 Sam Lantinga. It draws through FreeType (FreeType "
     "Licence; copyright \u00a9 1996-2022 David Turner, Robert Wilhelm and Werner Lemberg) and "
     "HarfBuzz (MIT licence; copyright \u00a9 2005-2023 Behdad Esfahbod and others)."),
    ("libpng", "libpng licence",
     "PNG pictures for screenshots. Copyright \u00a9 1995-2022 The PNG Reference Library Authors. "
     "With zlib (zlib licence; copyright \u00a9 1995-2013 Jean-loup Gailly and Mark Adler)."),
    ("CLI11", "BSD 3-clause licence",
     "Command lines. Copyright \u00a9 2017-2020 University of Cincinnati, developed by Henry "
     "Schreiner."),
    ("DejaVu Sans", "Bitstream Vera licence",
     "The typeface. Bitstream Vera Fonts copyright \u00a9 2003 Bitstream, Inc.; the DejaVu changes "
     "are in the public domain."),
    ("GoogleTest", "BSD 3-clause licence",
     "Build and test tool. Copyright \u00a9 2008 Google Inc."),
    ("Google Benchmark", "Apache License 2.0",
     "Build and test tool. Copyright \u00a9 2015 Google Inc."),
    ("Thank you", None, "for raising the dead with us."),
]


def paragraph(name, s, size=34, color=INK, align="UpperLeft"):
    """A block of text as tall as its wrapped lines."""
    return node(name, rt((0, 1), (1, 1), (0, 60), pivot=(0.5, 1)), text(s, size, color, align),
                comp("ContentSizeFitter", fitHeight=True))


def text_page(name, blocks):
    """A column of headings and paragraphs for a scroll view (its content)."""
    return {"type": "Template", "name": name,
            "components": [rt((0, 1), (1, 1), (0, 200), pivot=(0.5, 1)),
                           comp("VerticalLayoutGroup", spacing=14,
                                padding={"left": 36, "right": 36, "top": 30, "bottom": 60}),
                           comp("ContentSizeFitter", fitHeight=True)],
            "children": blocks}


def rules_page():
    blocks = []
    for i, (icon, heading, body) in enumerate(RULES):
        blocks.append(node(f"Heading {i + 1}", rt((0, 1), (1, 1), (0, 76), pivot=(0.5, 1)), children=[
            picture("Icon", rt((0, 0.5), (0, 0.5), (64, 64), (32, 0)), icon),
            label("Text", rt((0, 0), (1, 1), (-84, 0), (42, 0)), heading.upper(), 42, GOLD, "MiddleLeft", True)]))
        blocks.append(paragraph(f"Paragraph {i + 1}", body))
    save("templates/ui/pages/help_rules", text_page("Rules", blocks))


def credits_text():
    blocks = []
    for i, (heading, licence, body) in enumerate(CREDITS):
        blocks.append(paragraph(f"Heading {i + 1}", heading, 44 if i else 60, GOLD if i else "#6FD35A", "UpperCenter"))
        if licence:
            blocks.append(paragraph(f"Licence {i + 1}", licence, 32, GREEN, "UpperCenter"))
        blocks.append(paragraph(f"Paragraph {i + 1}", body, 32, INK, "UpperCenter"))
    save("templates/ui/pages/credits_text", text_page("Credits Text", blocks))


def held(delay=0.35):
    """Holds a page's button back a moment after the page opens (a tap meant for the page below)."""
    return comp("UI_EnableButtonAfterShortDelay", DelayDuration=delay)


def foot_button(name, caption, calls, color=BUTTON, active=True):
    b = button(name, rt(size=(246, 130)), caption, calls, color, 30, active=active)
    b["components"].append(held())
    return b


def scroll_view(name, rect, page_template):
    """A scrolling, clipped sheet whose page is made afresh at every opening."""
    return node(name, rect, image("#1B1426E0"), comp("RectMask"), comp("ScrollRect"),
                comp("UI_HelpPageLoader", ScrollContainer=name, PageTemplate=page_template))


def help_page():
    welcome = node("Welcome", top_wide(560, 150, 30), children=[
        picture("Rune", rt(size=(300, 300), pos=(0, 90)), "sprites/ui/rune_ring"),
        picture("Ghost", rt(size=(200, 200), pos=(0, 90)), "sprites/ui/ghost"),
        label("Greeting", rt((0, 0), (1, 0), (-40, 130), (0, 0), (0.5, 0)), "New to the graveyard? Here is all a necromancer needs to know.",
              38, INK)])
    battle = node("Battle", top_wide(560, 150, 20), image(SHEET), children=[
        picture("Icon", rt((0, 1), (0, 1), (180, 180), (110, -120)), None),
        label("Name", rt((0, 1), (1, 1), (-240, 64), (110, -20), (0.5, 1)), "", 46, GOLD, "MiddleLeft", True),
        label("Power", rt((0, 1), (1, 1), (-240, 130), (110, -88), (0.5, 1)), "", 32, INK, "UpperLeft"),
        {"name": "Mutation Totals", "extends": "templates/ui/mutation_totals",
         "components": [rt((0, 0), (1, 0), (-20, 320), (0, 10), (0.5, 0))]}])
    # Room for a fourth button of the same size in the row.
    options = options_button(rt(size=(246, 130)), "Buttons/Options", caption="OPTIONS", size=30)
    options["components"].append(held())
    foot = node("Buttons", rt((0, 0), (1, 0), (-40, 130), (0, 40), (0.5, 0)),
                comp("HorizontalLayoutGroup", spacing=12, childAlignment="MiddleCenter", childControlCrossSize=False,
                     shrinkChildrenToFit=True), children=[
        foot_button("Surrender", "SURRENDER", [call(".", "UI_HelpPage", "SurrenderGame")], "#5A1E2A"),
        foot_button("Credits", "CREDITS", []),
        options,
        foot_button("Close", "CLOSE", [call(".", "UI_HelpPage", "ClosePage")])])
    t = page("Help Page", "#0E0A16FF", [comp(
        "UI_HelpPage", SurrenderButton="Buttons/Surrender", NecromancerGroup="Battle", NecromancerIcon="Battle/Icon",
        NecromancerName="Battle/Name", NecromancerPower="Battle/Power", MutationStatPanel="Battle/Mutation Totals",
        HelpPageBGM="music/help")], [
        label("Title", top_wide(110, 30), "HOW TO PLAY", 80, GOLD, bold=True),
        welcome, battle,
        scroll_view("Rules", fill((30, 200, 30, 730)), "templates/ui/pages/help_rules"),
        foot])
    save("templates/ui/pages/help", t)


def credits_page():
    t = page("Credits", "#0E0A16FF", [comp("UI_CreditsPage")], [
        label("Title", top_wide(110, 30), "CREDITS", 80, GOLD, bold=True),
        node("Rune", rt((0, 1), (0, 1), (120, 120), (90, -85)), image("#FFFFFF", "sprites/ui/rune_ring", raycast=False),
             comp("SpinObject", RotateSpeed=30, RotateDirection=1)),
        node("Rune Right", rt((1, 1), (1, 1), (120, 120), (-90, -85)), image("#FFFFFF", "sprites/ui/rune_ring", raycast=False),
             comp("SpinObject", RotateSpeed=30, RotateDirection=-1)),
        scroll_view("Text", fill((30, 200, 30, 160)), "templates/ui/pages/credits_text"),
        node("Buttons", rt((0, 0), (1, 0), (-40, 130), (0, 40), (0.5, 0)), comp("HorizontalLayoutGroup", spacing=20, childAlignment="MiddleCenter",
                                                      childControlCrossSize=False), children=[
            foot_button("Close", "CLOSE", [call(".", "UI_CreditsPage", "Close")])])])
    save("templates/ui/pages/credits", t)


# ---- the title page -------------------------------------------------------------------------

def toggle(name, rect, caption, size=36, wrap=True):
    """A switch: a box that holds a tick while it is on (told by the mark, not by colour)."""
    return node(name, rect, image("#2A1F3DEB"),
                comp("Toggle", isOn=True, graphic="{path}/Box/Check", onValueChanged=[CLICK]), children=[
                    node("Box", rt((0, 0.5), (0, 0.5), (70, 70), (18 + 35, 0)), image("#120C1C", raycast=False),
                         children=[node("Check", fill((6, 6, 6, 6)),
                                        image("#FFFFFF", "sprites/ui/equipped", raycast=False, aspect=True))]),
                    node("Label", rt((0, 0), (1, 1), (-104, 0), (50, 0)), text(caption, size, INK, "MiddleLeft", wrap=wrap))])


def page_button(name, caption, sprite, method):
    return node(name, rt(size=(200, 150)), image(BUTTON), comp("Button", onClick=[call(".", "UI_TitleScreen", method), CLICK]),
                children=[picture("Icon", top((80, 80), 10), sprite),
                          node("Label", rt((0, 0), (1, 0), (-8, 50), (0, 8), (0.5, 0)),
                               text(caption, 28, INK, bold=True, wrap=False))])


def title_page():
    # The band at the top and the panel at the bottom leave the field between them to the
    # figures at every interface size (the top band ends 330 units down, the panel 820 up).
    info = node("Character Info", rt((0, 0), (1, 0), (-40, 280), (0, 370), (0.5, 0)), image("#1B1426D0", raycast=False), children=[
        label("Name", top_wide(70, 16, 24), "", 46, GOLD, bold=True),
        label("Power", rt((0, 0), (1, 1), (-48, -100), (0, -40)), "", 34, INK, "UpperCenter")])
    # Five buttons of 200 across: narrower together when the interface is larger.
    buttons = node("Pages", rt((0, 0), (1, 0), (-20, 150), (0, 40), (0.5, 0)),
                   comp("HorizontalLayoutGroup", spacing=14, childAlignment="MiddleCenter", childControlCrossSize=False,
                        shrinkChildrenToFit=True), children=[
        page_button("Renown", "RENOWN", "sprites/ui/skull", "OpenRenown"),
        page_button("Offerings", "OFFERINGS", "sprites/ui/mark_bought", "OpenOfferings"),
        page_button("Crisis", "CRISIS", "sprites/ui/crisis", "OpenCrisis"),
        page_button("Overlords", "OVERLORDS", "sprites/units/grave_warden#idle", "OpenOverlords"),
        page_button("Artifacts", "ARTIFACTS", "sprites/artifacts/soul_lantern", "OpenArtifacts")])
    # Options, help and credits share a row in the top band, narrower together when the interface
    # is larger; the scene binds help and credits to their pages.
    corner = node("Corners", rt((0, 1), (1, 1), (-280, 100), (-120, -250), (0.5, 0.5)), comp(
        "HorizontalLayoutGroup", spacing=16, childAlignment="MiddleLeft", childControlCrossSize=False,
        shrinkChildrenToFit=True), children=[
        {"name": "Options", "extends": "templates/ui/options_button", "components": [rt(size=(280, 100))]},
        # The icons take a share of their buttons, so a narrower button keeps room for its word.
        node("Help", rt(size=(180, 100)), image("#2A1F3DEB"), comp("Button", onClick=[CLICK]), children=[
            node("Icon", rt((0.04, 0.18), (0.38, 0.82), (0, 0)), image("#FFFFFF", "sprites/ui/ghost", raycast=False, aspect=True),
                 comp("FloatingGhost", PositionOffset=[0, 8], AnimationDuration=1.2)),
            node("Label", rt((0.36, 0), (1, 1), (-8, 0), (-4, 0)), text("HELP", 32, INK, "MiddleCenter", True, wrap=False))]),
        node("Credits", rt(size=(180, 100)), image("#2A1F3DEB"), comp("Button", onClick=[CLICK]), children=[
            node("Label", fill((6, 0, 6, 0)), text("CREDITS", 30, INK, "MiddleCenter", True, wrap=False))])])
    rewards = node("Rewards", rt((1, 1), (1, 1), (220, 160), (-130, -250)), image("#4B3F63"),
                   comp("Button", onClick=[call(".", "UI_TitleScreen", "OpenRewards"), CLICK]), children=[
                       picture("Icon", top((100, 100), 10), "sprites/ui/reward_chest"),
                       label("Label", bottom((216, 50), 8), "REWARDS", 30, GOLD, bold=True),
                       node("Badge", rt((1, 1), (1, 1), (70, 70), (-30, -30)), image("#B3263A", raycast=False),
                            children=[label("Mark", fill(), "!", 48, INK, bold=True)])])
    notice = node("Save Notice", rt(size=(960, 520), pos=(0, 200)), image("#3B1F2AF4"),
                  comp("Button", onClick=[call(".", "UI_SaveNotice", "Dismiss"), CLICK]), active=False, children=[
                      label("Message", fill((40, 120, 40, 40)), "", 38, INK),
                      label("Close", bottom((900, 80), 20), "Tap to close", 32, DIM)])
    endgame = node("Endgame", fill(), image("#0E0A16E0"), active=False, children=[
        node("Box", rt(size=(960, 760)), image(SHEET), children=[
            picture("Icon", top((200, 200), 40), "sprites/ui/crisis"),
            label("Title", top_wide(100, 260), "THE ENDGAME OPENS", 60, ORANGE, bold=True),
            label("Text", top_wide(240, 370),
                  "From now on you may raise the crisis level: elite armies join every battle, and every kill pays more skulls.",
                  38, INK),
            button("OK", bottom((400, 130), 40), "ONWARD", [call(".", "UI_TitleScreen", "CloseEndgameNotice")])])])
    t = {"type": "Template", "name": "Title Page", "active": False,
         "components": [fill(), image("#00000000", raycast=False),
                        comp("UI_SaveNotice", NoticeText="Save Notice/Message", Panel="Save Notice"),
                        comp("UI_TitleScreen", GameVersionText="Version", CharacterNameText="Character Info/Name",
                             CharacterPowerText="Character Info/Power", CharacterInfoGroup="Character Info",
                             ButtonSelect="Start", RenownButton="Pages/Renown", OfferingButton="Pages/Offerings",
                             CrisisButton="Pages/Crisis", OverlordButton="Pages/Overlords", HelpfulGhost="Corners/Help",
                             ArtifactButton="Pages/Artifacts", RewardsButton="Rewards", RewardBadge="Rewards/Badge",
                             EndgameUnlockPopup="Endgame", EndgameUnlockPopupAudio="sounds/endgame_unlock")],
         "children": [
             node("Top", top_wide(330, 0, 0), image("#1B1426D8", raycast=False)),
             label("Title", top_wide(120, 14), "WIGHTMOOR", 100, "#6FD35A", bold=True),
             label("Tagline", top_wide(50, 130, 60), "The living are coming. Raise the horde.", 34, "#D8F5C0"),
             label("Version", rt((0, 1), (0, 1), (200, 40), (120, -24)), "", 26, DIM), corner,
             node("Bottom", rt((0, 0), (1, 0), (0, 820), (0, 0), (0.5, 0)), image("#1B1426F0", raycast=True)),
             label("Pick", rt((0, 0), (1, 0), (-40, 50), (0, 700), (0.5, 0)), "Tap a necromancer to pick it", 32, INK),
             info,
             button("Start", bottom((660, 140), 210), "BEGIN BATTLE", [call(".", "UI_TitleScreen", "ConfirmSelection")],
                    "#4B6B2A", 50),
             buttons, rewards, notice, endgame, click_sound()]}
    save("templates/ui/pages/title_page", t)


# ---- the options page -----------------------------------------------------------------------

def volume_slider(name, y):
    """A volume: its caption and value over a bar with a handle; the bar takes presses and drags."""
    return node(name, top_wide(150, y), children=[
        label("Caption", rt((0, 1), (0.6, 1), (0, 60), (0, 0), (0.5, 1)), name, 34, DIM, "MiddleLeft"),
        label("Value", rt((0.6, 1), (1, 1), (0, 60), (0, 0), (0.5, 1)), "0 dB", 38, INK, "MiddleRight", True),
        node("Bar", rt((0, 0), (1, 0), (-60, 70), (0, 8), (0.5, 0)), image(BUTTON),
             comp("Slider", value=1.0, fillRect="{path}/Area/Fill", handleRect="{path}/Area/Handle"), children=[
                 node("Area", fill((30, 0, 30, 0)), children=[
                     node("Fill", rt((0, 0), (0, 1), (0, -30), (0, 0)), image(GREEN, raycast=False)),
                     node("Handle", rt((0, 0), (0, 1), (36, 0)), image(INK, raycast=False))])])])


def options_button(rect, path="Options", click=CLICK, caption="OPTIONS", size=36):
    """The button that opens the options page from any page (it finds the page itself). `path`
    is where the button sits from the template's root; `click` the call that sounds the click."""
    return node("Options", rect, image(BUTTON), comp("UI_OptionsButton"),
                comp("Button", onClick=[call(path, "UI_OptionsButton", "Open"), click]), children=[
                    picture("Icon", rt((0.04, 0.18), (0.28, 0.82), (0, 0)), "sprites/ui/gear"),
                    node("Label", rt((0.27, 0), (1, 1), (-8, 0), (-4, 0)), text(caption, size, INK, bold=True, wrap=False))])


def options():
    """Laid out from the top in canvas units so that it still fits at the largest interface
    scale: 1440 units tall and 720 across on a 1:2 screen at 150 %."""
    scales = node("Scales", top_wide(120, 1010), comp("HorizontalLayoutGroup", spacing=16, childAlignment="MiddleCenter",
                                                       childControlCrossSize=False), children=[
        toggle(f"Scale {p}", rt(size=(200, 120)), f"{p}%", wrap=False) for p in (100, 125, 150)])
    sheet = node("Sheet", fill(), children=[
        label("Title", top_wide(110, 30), "OPTIONS", 80, GOLD, bold=True),
        toggle("Music Toggle", top_wide(110, 170), "Music"),
        volume_slider("Music volume", 290),
        toggle("Sound Toggle", top_wide(110, 470), "Sound effects"),
        volume_slider("Sound volume", 590),
        toggle("Focus Toggle", top_wide(130, 780), "Pause when the game loses focus", 34),
        label("Scale Caption", top_wide(60, 940), "Interface size", 34, DIM, "MiddleLeft"),
        scales,
        close_button("UI_OptionsPage", "ClosePage")])
    t = page("Options", "#0E0A16F4", [
        comp("UI_OptionsPage", MusicSlider="Sheet/Music volume/Bar", MusicVolumeText="Sheet/Music volume/Value",
             SoundSlider="Sheet/Sound volume/Bar", SoundVolumeText="Sheet/Sound volume/Value",
             FocusToggle="Sheet/Focus Toggle", Scale100="Sheet/Scales/Scale 100", Scale125="Sheet/Scales/Scale 125",
             Scale150="Sheet/Scales/Scale 150"),
        comp("UI_PageTransition", Sheet="Sheet", Backdrop=".", Duration=0.15, SlideOffset=[0, -160])], [sheet])
    save("templates/ui/pages/options", t)
    # The same button on its own, to be placed on any page: it carries its own click sound.
    alone = options_button(rt(size=(300, 110)), ".", call("Click", "AudioSource", "Play"))
    save("templates/ui/options_button", cell("Options", alone["components"], alone["children"] + [click_sound()]))


if __name__ == "__main__":
    options()
    reward_info()
    end_screen()
    offerings()
    renown()
    crisis()
    overlords()
    artifacts()
    title_page()
    rules_page()
    help_page()
    credits_text()
    credits_page()
