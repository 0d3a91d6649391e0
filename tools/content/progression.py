"""Writes the content between battles: the offered levels of the necromancer's minions (three
sturdier unit types for each family's base minion and evolution, with their templates and the
offering assets), the items and artifacts with their actions, the overlords beyond the Grave
Warden with their units, the unlockable content and the fame levels' rewards. Run from the
repository root after tools/art/progression.py: python3 tools/content/progression.py"""

import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "content"


def path(asset_id):
    return os.path.join(ROOT, asset_id + ".json")


def load(asset_id):
    with open(path(asset_id)) as f:
        return json.load(f)


def save(asset_id, data, compact_components=False):
    p = path(asset_id)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as out:
        json.dump(data, out, indent=2)
        out.write("\n")


# ---- offered minion levels ----------------------------------------------------------------

# The minion types the offering page lists, in its order: each family's base minion, then its
# evolution.
OFFERED = ["shambler", "ghoul", "bone_archer", "bone_marksman", "wisp", "banshee", "acolyte", "dark_priest",
           "serpent", "gorgon", "cinder", "inferno", "bat_swarm", "vampire_lord", "weaver", "broodmother"]

# Per level: health, damage and attack-speed factors, the body's scale and the crest's metal.
LEVELS = [
    {"health": 1.25, "damage": 1.15, "aspd": 1.00, "scale": 1.08, "metal": "bronze"},
    {"health": 1.55, "damage": 1.35, "aspd": 1.05, "scale": 1.16, "metal": "silver"},
    {"health": 1.90, "damage": 1.60, "aspd": 1.10, "scale": 1.25, "metal": "gold"},
]


def sprite_height(sprite_ref):
    """Height in world units of a sprite reference ("sprites/units/x#idle")."""
    data = load(sprite_ref.split("#")[0])
    rows = data["rows"] if "rows" in data else data["frames"][0]
    return len(rows) / data.get("pixelsPerUnit", 16)


def percent(f):
    return int(round((f - 1.0) * 100))


def write_offerings():
    for key in OFFERED:
        base_id = f"units/player/{key}"
        base = load(base_id)
        height = sprite_height(base["UnitSprite"])
        upgrades = []
        for n, lv in enumerate(LEVELS, 1):
            up_key = f"{key}_lv{n}"
            unit = {k: v for k, v in base.items() if k != "Upgrades"}
            unit["Key"] = up_key
            unit["Name"] = f"{base['Name']} +{n}"
            unit["UI_Name"] = unit["Name"]
            unit["Health"] = round(base.get("Health", 10) * lv["health"], 1)
            unit["Damage"] = round(base.get("Damage", 1) * lv["damage"], 2)
            unit["AttacksPerSecond"] = round(min(base.get("AttacksPerSecond", 1) * lv["aspd"], 10), 3)
            unit["UnitTemplate"] = f"templates/units/player/upgrades/{up_key}"
            save(f"units/player/upgrades/{up_key}", unit)
            template = {
                "type": "Template",
                "extends": f"templates/units/player/{key}",
                "name": f"{base['Name']} {n}",
                "components": [{"type": "Unit", "fields": {"UnitData": f"units/player/upgrades/{up_key}"}}],
                "children": [{
                    "name": "Body",
                    "transform": {"scale": lv["scale"]},
                    "children": [
                        {"name": "Aura", "transform": {"position": [0, 0.02], "scale": 0.6 + 0.15 * n},
                         "components": [{"type": "SpriteRenderer",
                                         "fields": {"sprite": "sprites/units/upgrades/aura", "sortingOrder": 9}}]},
                        {"name": "Crest", "transform": {"position": [0, round(height + 0.05, 2)]},
                         "components": [{"type": "SpriteRenderer",
                                         "fields": {"sprite": f"sprites/units/upgrades/crest_{n}", "sortingOrder": 11}}]},
                    ],
                }],
            }
            save(f"templates/units/player/upgrades/{up_key}", template)
            offering = {
                "type": "SO_MinionUpgrade",
                "Description": (f"+{percent(lv['health'])}% health, +{percent(lv['damage'])}% damage"
                                + (f", +{percent(lv['aspd'])}% attack speed" if lv["aspd"] > 1 else "")
                                + f"\nA {lv['metal']} crest and a stronger glow."),
                "LevelUpMinion": f"units/player/upgrades/{up_key}",
            }
            save(f"offerings/{up_key}", offering)
            upgrades.append(f"offerings/{up_key}")
        base["Upgrades"] = upgrades
        save(base_id, base)
    player = load("necromancer/player")
    player["Minions"] = [f"units/player/{k}" for k in OFFERED]
    save("necromancer/player", player)


# ---- items and artifacts ------------------------------------------------------------------

ARTIFACTS = [
    # key, name, icon, kind, fields, action, description, tags
    ("gravediggers_purse", "Gravedigger's Purse", "Artifact_Instant", "OnInstantAction",
     {"type": "CA_GrantFlatEssence", "fields": {"Essence": 60}},
     "Every battle starts with 60 more essence.", ["Essence"]),
    ("wardens_mantle", "Warden's Mantle", "Artifact_Instant", "OnInstantAction",
     {"type": "CA_ModifyUnitStats", "fields": {"HealthMod_Percentage": 0.5}},
     "Your champion takes the field with half again its health.", ["Health"]),
    ("soul_lantern", "Soul Lantern", "Artifact_Interval", "OnIntervalAction",
     {"type": "CA_Barrage", "fields": {"ProjectileTemplate": "templates/projectiles/soul_bolt", "DamageModifier": 1.5,
                                       "TargetLayers": ["Enemy"], "MaxTargets": 4, "BarrageInterval": 0.1,
                                       "BarrageSearchRadius": 12}},
     "Every 6 seconds your champion looses soul bolts at up to four foes.", ["Damage"]),
    ("mourning_bell", "Mourning Bell", "Artifact_Interval", "OnIntervalAction",
     {"type": "CA_HealArea", "fields": {"LayersToHeal": ["Player"], "HealRadiusOverwrite": 7,
                                        "HealAmountOverwrite": 25, "HealAreaVFX": "templates/fx/heal_burst"}},
     "Every 8 seconds the bell tolls and heals your minions near the champion by 25.", ["Health", "Minion"]),
    ("crown_of_cinders", "Crown of Cinders", "Artifact_LevelUp", "OnLevelUpAction",
     {"type": "CA_Explode", "fields": {"DamageModifier": 4, "TargetLayers": ["Enemy"], "ExplodeRadius": 5,
                                       "ExplodeVFX": "templates/fx/explosion"}},
     "At every level-up, fire bursts out around your champion.", ["Level", "Damage"]),
    ("ledger_of_souls", "Ledger of Souls", "Artifact_LevelUp", "OnLevelUpAction",
     {"type": "CA_GrantEssenceFromPlayerLevel", "fields": {"EssenceModifier": 2}},
     "At every level-up, essence flows in: twice your new level.", ["Level", "Essence"]),
]
INTERVALS = {"soul_lantern": 6, "mourning_bell": 8}


def write_items_and_artifacts():
    save("items/skull", {"type": "SO_Item", "Key": "skull", "Name": "Skulls", "Icon": "sprites/ui/skull",
                         "Description": "Skulls for your offerings and overlords."})
    save("items/artifact_slot", {"type": "SO_Item", "Key": "artifact_slot", "Name": "Artifact Slot",
                                 "Icon": "sprites/ui/equipped",
                                 "Description": "Room for one more artifact in every battle."})
    for key, name, kind, field, action, text, tags in ARTIFACTS:
        save(f"items/artifacts/{key}", {"type": "SO_Item", "Key": key, "Name": name,
                                        "Icon": f"sprites/artifacts/{key}", "Description": text})
        act = {"type": action["type"], "fields": dict({"Key": f"action_{key}"}, **action["fields"])}
        save(f"templates/actions/artifacts/{key}", {"type": "Template", "name": key, "components": [act]})
        fields = {"ItemData": f"items/artifacts/{key}", "Tags": tags, field: f"templates/actions/artifacts/{key}"}
        if key in INTERVALS:
            fields["Interval"] = INTERVALS[key]
        save(f"templates/artifacts/{key}", {"type": "Template", "name": name,
                                            "components": [{"type": kind, "fields": fields}]})


# ---- overlords --------------------------------------------------------------------------------

OVERLORDS = [
    # uid, name, title, sprite, cost, condition, unit numbers, description, power text
    ("plague_mother", "Plague Mother", "Crone of the Fen", 0, "templates/unlocks/three_battles",
     {"Health": 340, "Damage": 7, "AttacksPerSecond": 1.2, "AttackRange": 6.5},
     "A crone of the fen who swings a censer of grave fumes over the horde.",
     "Her censer's fumes strike every foe that comes near, quick and often. Free once you have fought three battles."),
    ("bone_tyrant", "Bone Tyrant", "King Beneath the Hill", 1500, None,
     {"Health": 560, "Damage": 14, "AttacksPerSecond": 0.7, "AttackRange": 5.5, "Life": 1},
     "A skeleton king who ruled the barrows before the Dawn came.",
     "Tough as old bone and heavy of hand: more health and harder blows, slower to strike."),
    ("nameless_one", "Nameless One", "Still on its Way", -1, None,
     {"Health": 400, "Damage": 9, "AttacksPerSecond": 0.9, "AttackRange": 6},
     "Something stirs beyond the moor. It has no name yet.",
     "Coming soon."),
]


def write_overlords():
    warden = load("units/player/grave_warden")
    save("templates/unlocks/three_battles", {
        "type": "Template", "name": "Three Battles",
        "components": [{"type": "UnlockCondition_GameCount", "fields": {"Category": "Locked", "GameCount": 3}}]})
    for uid, name, title, cost, condition, numbers, desc, power in OVERLORDS:
        unit = dict(warden)
        unit.update({"Key": uid, "Name": name, "UI_Name": name, "Description": desc,
                     "UnitSprite": f"sprites/units/{uid}#idle", "UI_Icon": f"sprites/units/{uid}#idle",
                     "UnitTemplate": f"templates/units/player/{uid}"})
        unit.update(numbers)
        save(f"units/player/{uid}", unit)
        save(f"templates/units/player/{uid}", {
            "type": "Template", "extends": "templates/units/player/grave_warden", "name": name.replace(" ", ""),
            "components": [{"type": "Unit", "fields": {"UnitData": f"units/player/{uid}"}}],
            "children": [{"name": "Body",
                          "components": [{"type": "Animator", "fields": {"sheet": f"sprites/units/{uid}",
                                                                         "target": "Body/UnitSprite"}}],
                          "children": [{"name": "UnitSprite", "components": [
                              {"type": "SpriteRenderer", "fields": {"sprite": f"sprites/units/{uid}#idle"}}]}]}]})
        overlord = {"type": "SO_Overlord", "UID": uid, "Name": name, "Title": title, "Description": desc,
                    "PowerDescription": power, "PrespawnPowers": [], "Image": f"sprites/units/{uid}#idle",
                    "Overlord": f"units/player/{uid}", "RebirthVFX": "templates/fx/rebirth", "SummonList": [],
                    "TransactionType": "items/skull" if cost > 0 else None, "UnlockCost": cost,
                    "UnlockConditions": [condition] if condition else []}
        save(f"overlords/{uid}", overlord)


# ---- unlockable content and the fame levels' rewards ---------------------------------------

LEVEL_REWARDS = [
    (["gravediggers_purse"], 0), (["soul_lantern"], 0), ([], 500), (["mourning_bell"], 0),
    (["wardens_mantle"], 500), (["crown_of_cinders"], 0), (["ledger_of_souls"], 1000), ([], 2000),
]


def write_unlocks():
    save("unlocks/content", {
        "type": "SO_UnlockableContent",
        "Overlords": ["overlords/grave_warden"] + [f"overlords/{o[0]}" for o in OVERLORDS],
        "Artifacts": [f"templates/artifacts/{a[0]}" for a in ARTIFACTS]})
    for level, (artifacts, skulls) in enumerate(LEVEL_REWARDS):
        save(f"unlocks/fame_{level}", {"type": "SO_LevelUnlock", "SkullTokens": skulls, "SlotsToUnlock": 0,
                                       "ArtifactsToUnlock": [f"templates/artifacts/{a}" for a in artifacts]})


if __name__ == "__main__":
    write_offerings()
    write_items_and_artifacts()
    write_overlords()
    write_unlocks()
