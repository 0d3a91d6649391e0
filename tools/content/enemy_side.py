#!/usr/bin/env python3
"""Writes the enemy's side of the game's content from the tables below: the army formations
(templates/formations/), the bosses (units/enemy/ and templates/units/enemy/bosses/), the waves
(waves/), the battles of every wanted level (battles/), the elite steps of the crisis
(elite_waves/), each battle's scenery (templates/battlegrounds/) and the wave manager's two lists
(on templates/battle/enemy_side, which the scenes extend).

Run it from anywhere after changing a table:  python3 tools/content/enemy_side.py
Then check the content:  build/sanitize/app/wightmoor-content/wightmoor-content check
Balance with:  build/sanitize/app/wightmoor-sim/wightmoor-sim battle --wanted L
"""
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def write(rel, doc):
    path = os.path.join(CONTENT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def clear(rel_dir):
    d = os.path.join(CONTENT, rel_dir)
    if not os.path.isdir(d):
        return
    for name in os.listdir(d):
        if name.endswith(".json"):
            os.remove(os.path.join(d, name))


# ---- formation shapes: points in world units around the formation's centre; the front (toward
# the necromancer, lower y) comes first, so the front rank stands before the ranks behind it.

def line(n, gap=0.9, y=0.0):
    return [((i - (n - 1) / 2) * gap, y) for i in range(n)]


def block(cols, rows, gap=0.85):
    pts = []
    for r in range(rows):
        pts += line(cols, gap, r * gap)
    return pts


def wedge(rows, gap=0.85):
    pts = []
    for r in range(rows):
        pts += line(r + 1, gap, r * gap * 0.9)
    return pts


def column(n, gap=0.8):
    return [((0.35 if i % 2 else -0.35), i * gap) for i in range(n)]


def crowd(n, radius, seed):
    # A loose rabble: points scattered over a disc (fixed by the seed), front first.
    rnd = random.Random(seed)
    pts = []
    while len(pts) < n:
        x, y = rnd.uniform(-radius, radius), rnd.uniform(-radius, radius)
        if x * x + y * y <= radius * radius and all((x - a) ** 2 + (y - b) ** 2 > 0.45 for a, b in pts):
            pts.append((round(x, 2), round(y, 2)))
    return sorted(pts, key=lambda p: (p[1], p[0]))


def ring(n, radius):
    pts = [(radius * math.cos(2 * math.pi * i / n - math.pi / 2), radius * math.sin(2 * math.pi * i / n - math.pi / 2))
           for i in range(n)]
    return sorted(((round(x, 2), round(y, 2)) for x, y in pts), key=lambda p: (p[1], p[0]))


def arc(n, radius):
    # A crescent whose horns reach toward the necromancer.
    pts = []
    for i in range(n):
        a = math.pi * (0.15 + 0.7 * i / max(n - 1, 1))
        pts.append((round(-radius * math.cos(a), 2), round(radius * (1 - math.sin(a)) * 1.2, 2)))
    return sorted(pts, key=lambda p: (p[1], p[0]))


# name: (default unit, points, overrides {point index: unit}, interval between points, offset)
U = "units/enemy/"
FORMATIONS = {
    "mob_crowd": ("peasant_mob", crowd(8, 1.6, 1), {}, 0.08, 0.15),
    "mob_rabble": ("peasant_mob", crowd(14, 2.1, 2), {}, 0.06, 0.15),
    "spear_line": ("spearman", line(6), {}, 0.12, 0.1),
    "spear_wedge": ("spearman", wedge(3), {}, 0.12, 0.1),
    "spear_and_bow": ("spearman", line(4) + line(4, 0.9, 1.0), {4: "archer", 5: "archer", 6: "archer", 7: "archer"}, 0.1, 0.1),
    "archer_line": ("archer", line(5, 1.0), {}, 0.12, 0.1),
    "crossbow_arc": ("crossbowman", arc(5, 2.2), {}, 0.12, 0.1),
    "shield_wall": ("shieldbearer", line(5, 0.95) + line(3, 1.1, 1.0), {5: "crossbowman", 6: "crossbowman", 7: "crossbowman"}, 0.15, 0.05),
    "mage_escort": ("battle_mage", line(2, 1.4, 1.0) + line(3, 0.9), {2: "spearman", 3: "spearman", 4: "spearman"}, 0.12, 0.1),
    "cleric_column": ("cleric", column(2, 1.0) + line(4, 0.9, -0.9), {2: "spearman", 3: "spearman", 4: "spearman", 5: "spearman"}, 0.12, 0.1),
    "templar_square": ("templar", ring(6, 1.2), {}, 0.15, 0.05),
    "hero_witch_hunter": ("witch_hunter", [(0, 0.8)] + line(2, 1.6), {1: "crossbowman", 2: "crossbowman"}, 0.2, 0.0),
    "lancer_wedge": ("lancer", wedge(2) + line(2, 1.8, 0.8), {}, 0.1, 0.05),
    "hero_paladin": ("paladin", [(0, 0)] + line(2, 1.4, 0.9), {1: "cleric", 2: "cleric"}, 0.2, 0.0),
}
# How much population one formation takes: its units of the default type (only those are
# refunded when they die), so a wave's cap counts the soldiers it keeps on the field.
def pop_cost(name):
    unit, pts, over, _, _ = FORMATIONS[name]
    return len(pts) - len(over)


def write_formations():
    clear("templates/formations")
    for name, (unit, pts, over, interval, offset) in FORMATIONS.items():
        info, children = [], []
        for i, (x, y) in enumerate(pts):
            point = f"Point {i + 1}"
            children.append({"name": point, "transform": {"position": [round(x, 2), round(y, 2)]}})
            entry = {"SpawnPoint": point}
            if i in over:
                entry["UnitToSpawn_Overwrite"] = U + over[i]
            info.append(entry)
        write(f"templates/formations/{name}", {
            "type": "Template",
            "name": name.replace("_", " ").title(),
            "components": [{"type": "ArmyFormationSpawner", "fields": {
                "Key": "formation_" + name,
                "UnitToSpawn": U + unit,
                "VFXToSpawn": "templates/fx/enemy_arrival",
                "SpawnInterval": interval,
                "SpawnOffset_Min": -offset,
                "SpawnOffset_Max": offset,
                "SpawnInfo": info,
            }}],
            "children": children,
        })


# ---- the bosses --------------------------------------------------------------------------------

BOSSES = {
    # key: name, description, stats, scale of the body, abilities
    "beadle": dict(name="The Beadle", desc="The parish beadle, come with a cudgel and a list of names. Gentle, as the Order goes.",
                   health=6000, damage=9, aps=0.8, range=0.8, speed=0.8, armor=0, detect=4, scale=1.6, area=1.0),
    "reeve": dict(name="The Reeve", desc="The village reeve who rang the bell on the necromancer. He swings a flail worth fearing.",
                  health=14000, damage=16, aps=0.8, range=0.9, speed=0.8, armor=1, detect=4.5, scale=1.8, area=1.2),
    "watch_captain": dict(name="The Captain of the Watch", desc="He knights his best soldiers on the field, the faster the harder he is pressed.",
                          health=16000, damage=20, aps=0.8, range=0.9, speed=0.9, armor=3, detect=5, scale=1.9, area=1.2,
                          promote=dict(MinInterval=3, MaxInterval=30, SearchRadius=9, PromotedUnit=U + "knight")),
    "abbess": dict(name="The Abbess", desc="She calls the pale light of the moon down on whoever stands near her abbey.",
                   health=18000, damage=14, aps=0.6, range=5, speed=0.7, armor=1, detect=7, scale=1.9, ranged="holy_wisp",
                   moon=dict(BaseDamage=22, Interval=2.2, SearchRadius=12, SpawnDistanceFromTarget=6)),
    "inquisitor": dict(name="The Lord Inquisitor", desc="The greater the horde, the harder his verdicts fall.",
                       health=13000, damage=18, aps=0.9, range=1.0, speed=0.9, armor=3, detect=5, scale=2.0, area=1.4,
                       scaling=dict(MinionCountThreshold=40, DamageBonusPerMinionPastThreshold=0.4)),
    "dawn_knight": dict(name="The Dawn Knight", desc="First in the charge at sunrise; each blow of his greatsword sweeps a circle clear.",
                        health=17000, damage=24, aps=0.7, range=1.0, speed=1.0, armor=5, detect=5, scale=2.1, area=1.6),
    "archbishop": dict(name="The Archbishop", desc="He blesses his flock with every word and calls the moon down on the rest.",
                       health=19000, damage=16, aps=0.6, range=5.5, speed=0.7, armor=2, detect=7.5, scale=2.1, ranged="holy_wisp",
                       moon=dict(BaseDamage=30, Interval=1.8, SearchRadius=13, SpawnDistanceFromTarget=6),
                       blessing=True),
    "high_paladin": dict(name="The High Paladin", desc="The Order's last word. He knights his templars, calls the moon down and grows fiercer with every minion raised.",
                         health=30000, damage=30, aps=0.8, range=1.1, speed=1.0, armor=6, detect=6, scale=2.3, area=1.8,
                         promote=dict(MinInterval=4, MaxInterval=24, SearchRadius=9, PromotedUnit=U + "templar"),
                         moon=dict(BaseDamage=35, Interval=2.6, SearchRadius=12, SpawnDistanceFromTarget=6),
                         scaling=dict(MinionCountThreshold=80, DamageBonusPerMinionPastThreshold=0.3)),
}


# The bosses' health above is their make; the tuning lever below scales each boss's, so the
# length of a battle (the boss falls when the horde has worn it down) moves with one number a
# boss. The guided first battle's Beadle keeps his make: that battle's length is the tutorial's.
BOSS_HEALTH_SCALE = {"beadle": 1.0, "reeve": 14.0, "watch_captain": 12.0, "abbess": 10.0, "inquisitor": 5.2,
                     "dawn_knight": 6.0, "archbishop": 8.0, "high_paladin": 4.0}


# A battle's boss may be sturdier than the boss's own make (a boss met again later in the run,
# against a greater horde): (wanted level, boss): factor on the boss's health in that battle
# alone. Such a boss is a unit of its own, units/enemy/boss_<key>_<level>, with its template.
BATTLE_BOSS_HEALTH = {(14, "inquisitor"): 1.3}


def boss_unit(key, level):
    return f"boss_{key}" if (level, key) not in BATTLE_BOSS_HEALTH else f"boss_{key}_{level:02d}"


def write_bosses():
    for name in os.listdir(os.path.join(CONTENT, "units/enemy")):
        if name.startswith("boss_") and name.endswith(".json"):
            os.remove(os.path.join(CONTENT, "units/enemy", name))
    clear("templates/units/enemy/bosses")
    for key in BOSSES:
        write_boss(key, f"boss_{key}", key, 1.0)
    for (level, key), factor in BATTLE_BOSS_HEALTH.items():
        write_boss(key, boss_unit(key, level), f"{key}_{level:02d}", factor)


def write_boss(key, unit_key, template_key, factor):
    b = BOSSES[key]
    sprite = f"sprites/units/bosses/{key}"
    tag = ["Range"] if "ranged" in b else ["Melee"]
    if "area" in b:
        tag.append("Area")
    unit = {
        "type": "SO_Unit", "Key": unit_key, "Name": b["name"], "Description": b["desc"],
        "UnitSprite": sprite + "#idle", "UI_Name": b["name"], "UI_Icon": sprite + "#idle",
        "UnitTemplate": f"templates/units/enemy/bosses/{template_key}",
        "CritVFX": "templates/fx/crit_spark", "DeathVFX": "templates/fx/blood_burst", "DeathSFX": "sounds/death",
        "tag": tag, "Priority": 10, "Health": int(round(b["health"] * BOSS_HEALTH_SCALE[key] * factor, -2)), "Damage": b["damage"], "AttacksPerSecond": b["aps"],
        "MoveSpeed": b["speed"], "AttackRange": b["range"], "AttackArea": b.get("area", 0),
        "DetectionRange": b["detect"], "AvoidancePriority": 1, "CritChance": 0.1,
    }
    if "ranged" in b:
        unit["ProjectileType"] = "templates/projectiles/" + b["ranged"]
        unit["CanMoveAndAttack"] = False
        unit["MoveSpeedWhenAttacking"] = 0.1
    write(f"units/enemy/{unit_key}", unit)

    s = b["scale"]
    components = [
        {"type": "Unit", "fields": {"UnitData": f"units/enemy/{unit_key}"}},
        {"type": "HealthSystem", "fields": {"armor": b["armor"]}},
        {"type": "CircleCollider2D", "fields": {"radius": round(0.32 * s, 2), "offset": [0, round(-0.25 * s, 2)]}},
        {"type": "AvoidanceController", "fields": {"radius": round(0.38 * s, 2)}},
    ]
    if "ranged" in b:
        components.append({"type": "AttackSystem_Projectile", "fields": {"AttackOrigin": "AttackOrigin"}})
    elif "area" in b:
        components.append({"type": "AttackSystem_InstantAOE", "fields": {"BlastVFX": "templates/fx/blast_ring"}})
    else:
        components.append({"type": "AttackSystem_Instant"})
    # Pinned at its spawn point until the timeline releases it (the wave manager switches it).
    components.append({"type": "StayInPlace", "enabled": False})
    if "promote" in b:
        f = dict(b["promote"])
        f["TargetLayers"] = ["Enemy"]
        f["VFX_Promote"] = "templates/fx/promotion"
        components.append({"type": "Boss_PromoteUnit", "fields": f})
    if "moon" in b:
        f = dict(b["moon"])
        f["ProjectileTemplate"] = "templates/projectiles/moonfall"
        f["TargetLayers"] = ["Player"]
        components.append({"type": "Boss_MoonFall", "fields": f})
    if "scaling" in b:
        components.append({"type": "Enemy_DamageScaleByMinionCount", "fields": b["scaling"]})
    if b.get("blessing"):
        components.append({"type": "UnitListener_OnAttack", "fields": {"ActionObject": "templates/actions/archbishop_blessing"}})
    write(f"templates/units/enemy/bosses/{template_key}", {
        "type": "Template", "extends": "templates/units/base_enemy", "name": b["name"],
        "components": components,
        "children": [
            {"name": "Body", "transform": {"scale": s},
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": sprite + "#idle"}},
                            {"type": "Animator", "fields": {"sheet": sprite}}]},
            {"name": "AttackOrigin", "transform": {"position": [round(0.3 * s, 2), round(0.6 * s, 2)]}},
            {"name": "HealthBar", "transform": {"position": [-0.5, round(1.25 * s + 0.3, 2)]}},
        ],
    })


# ---- waves and battles -------------------------------------------------------------------------

# One wave slot of a battle: formation, start (timeline s), starting and maximum cap, ramp (s),
# interval (s), hero or not, and the wave index that ends it (-1: only its duration).
def slot(formation, start, cap0, cap1, ramp=120, interval=10, hero=False, stop=-1, duration=900):
    return dict(formation=formation, start=start, cap0=cap0, cap1=cap1, ramp=ramp, interval=interval, hero=hero,
                stop=stop, duration=duration)


def scaled(base, level, per_level):
    return max(1, int(round(base * (1 + per_level * level))))


# The army streams each tier of wanted levels draws its slots from, in slot order. The first
# slot opens the battle; the later ones come on their times or when the boss's thresholds call.
# No two streams of a battle share their formation's unit (each death of a unit refunds every
# running stream of its type), and none is of a unit a boss promotes to; the crisis's lancers
# refund the lancers' stream too, whose population never goes below none for it.
TIER_SLOTS = {
    1: ["spear_line", "archer_line", "crossbow_arc"],
    2: ["spear_and_bow", "crossbow_arc", "hero_witch_hunter", "shield_wall"],
    3: ["spear_and_bow", "mage_escort", "hero_witch_hunter", "cleric_column", "archer_line"],
    4: ["spear_and_bow", "shield_wall", "hero_paladin", "mage_escort", "lancer_wedge", "hero_witch_hunter"],
}

# wanted level: (alternative bosses, tier, music)
BATTLES = {
    1: (["reeve"], 1), 2: (["reeve"], 1),
    3: (["watch_captain"], 1), 4: (["watch_captain"], 2),
    5: (["abbess"], 2), 6: (["abbess"], 2),
    7: (["inquisitor"], 3), 8: (["inquisitor"], 3),
    9: (["dawn_knight"], 3), 10: (["dawn_knight"], 3),
    11: (["archbishop"], 4), 12: (["archbishop"], 4),
    13: (["watch_captain", "abbess"], 4), 14: (["inquisitor"], 4),
    15: (["dawn_knight", "archbishop"], 4), 16: (["abbess", "watch_captain"], 4),
    17: (["inquisitor", "dawn_knight"], 4), 18: (["archbishop"], 4),
    19: (["high_paladin"], 4), 20: (["high_paladin"], 4),
}

INTRO = {
    "beadle": ("Now then, what's all this digging?", "Right. Off to the stocks with the lot of you!"),
    "reeve": ("The bell has rung: every hand to the graveyard!", "Enough hiding behind the walls. Follow me!"),
    "watch_captain": ("Hold the line, and I'll knight the ones who do.", "The Watch marches. Knights, to me!"),
    "abbess": ("The moon sees all, child. Even you.", "Let the light fall where it will."),
    "inquisitor": ("Raise as many as you like. Each one weighs against you.", "The verdict is in. Sentence begins now."),
    "dawn_knight": ("I have ridden at dawn for forty years. Today is no different.", "Sunrise! Clear the field!"),
    "archbishop": ("Kneel, and be blessed. Stand, and be burned.", "My flock, follow your shepherd!"),
    "high_paladin": ("The Order ends this here, necromancer.", "By the Dawn, I will finish it myself!"),
}

NOTICES = {
    "mob_crowd": "The villagers have picked up their pitchforks!",
    "mob_rabble": "An angry rabble pours out of the gate!",
    "spear_line": "Spearmen take the field!",
    "spear_wedge": "A wedge of spears drives at the graveyard!",
    "spear_and_bow": "Spears in front, bows behind!",
    "archer_line": "Archers on the walls!",
    "crossbow_arc": "Crossbows fan out across the field!",
    "shield_wall": "A shield wall advances!",
    "mage_escort": "Battle mages come under guard!",
    "cleric_column": "Clerics march to mend the line!",
    "templar_square": "Templars form a square!",
    "hero_witch_hunter": "A witch hunter has your scent!",
    "lancer_wedge": "Lancers lower their lances!",
    "hero_paladin": "A paladin rides out with his clerics!",
}


# The armies of a tier against what a necromancer fields by then (families open with fame;
# armour shrugs off the weakest blows): the middle tiers' ranged and healed armies hit hardest.
TIER_STRENGTH = {1: 1.0, 2: 0.85, 3: 0.55, 4: 0.65}

# The difficulty curve's lever: a factor on every stream's caps at each wanted level, on top of
# the tier's. Tuned with wightmoor-sim balance (see content/BALANCE.md).
LEVEL_STRENGTH = {1: 1.3, 2: 1.954, 3: 1.484, 4: 1.947, 5: 2.573, 6: 1.782, 7: 2.566, 8: 2.233, 9: 2.186, 10: 2.266, 11: 1.77, 12: 2.252, 13: 1.007, 14: 0.977, 15: 0.875, 16: 0.823, 17: 0.802, 18: 0.897, 19: 0.442, 20: 0.347}


def battle_slots(level, tier):
    groups = 4 + (level >= 6) + (level >= 13)
    first = round(20 - 10 * (level - 1) / 19)          # 20 s at wanted level 1, 10 s at 20
    move = round(480 - 120 * (level - 1) / 19)         # 8 minutes down to 6
    pool = TIER_SLOTS[tier]
    slots = []
    last_start = move * 0.85
    for i in range(groups):
        # The battle opens with a village mob at every level: the necromancer has little yet.
        formation = "mob_crowd" if i == 0 else pool[(i - 1) % len(pool)]
        hero = formation.startswith("hero_")
        start = first if i == 0 else round(first + (last_start - first) * i / (groups - 1))
        cost = pop_cost(formation)
        # Caps in units, rounded up to whole formations: they grow with the wanted level and
        # with the slot; heroes come a few at a time.
        k = TIER_STRENGTH[tier] * LEVEL_STRENGTH[level]
        # Caps in units on the field (a formation's whole size, its escorts too), rounded up to
        # whole formations: the opening stream is small at every level (the horde is too, then);
        # the later ones grow with the wanted level.
        size = len(FORMATIONS[formation][1])
        f0 = math.ceil(k * (8 + i * (6 + level / 2)) / size)
        f1 = math.ceil(k * (20 + level + i * (10 + 1.5 * level)) / size)
        if hero:
            f0, f1 = 1 + level // 8, 1 + level // 5
        ramp = 150 - 3 * level
        interval = 12 if hero else max(6, 10 - level // 5)
        # Each stream gives way when the one two after it comes, so two or three armies hold
        # the field at a time and the battle's cast changes as it goes; the last two stay.
        stop = i + 2 if i + 2 < groups else -1
        slots.append(slot(formation, start, max(f0, 1) * cost, max(f1, f0, 1) * cost, ramp, interval, hero, stop))
    return slots, move


# A group's second battle is a real alternative, not only another boss: its armies come in
# other shapes (a larger rabble opens it, spears drive in a wedge with no bows behind them, a
# square of templars holds where the shield wall stood), so the two battles of a wanted level ask
# for different answers. No alternative's boss promotes to templars.
ALTERNATIVE_ARMIES = {"mob_crowd": "mob_rabble", "spear_and_bow": "spear_wedge", "spear_line": "spear_wedge",
                      "shield_wall": "templar_square"}


def alternative(slots):
    out = []
    for s in slots:
        s = dict(s)
        other = ALTERNATIVE_ARMIES.get(s["formation"], s["formation"])
        if other != s["formation"]:
            # the same caps in soldiers, rounded up to whole formations of the other shape
            cost = pop_cost(other)
            s.update(formation=other, cap0=math.ceil(s["cap0"] / cost) * cost, cap1=math.ceil(s["cap1"] / cost) * cost)
        out.append(s)
    return out


def write_battles():
    clear("waves")
    clear("battles")
    groups = []
    # Wanted level 0: the guided first battle. It waits for the tutorial, and it is small.
    tutorial_slots = [slot("mob_crowd", 15, 16, 32, 90, 10), slot("spear_line", 60, 12, 24, 120, 12),
                      slot("archer_line", 120, 10, 20, 120, 14)]
    groups.append([write_battle(0, "beadle", tutorial_slots, 200, manual=True, music="music/tutorial",
                                ground="templates/battlegrounds/village")])
    for level, (bosses, tier) in BATTLES.items():
        slots, move = battle_slots(level, tier)
        alternatives = []
        for n, boss in enumerate(bosses):
            suffix = "" if len(bosses) == 1 else "abc"[n]
            music = "music/battle" if level <= 10 else "music/siege"
            alternatives.append(write_battle(level, boss, slots if n == 0 else alternative(slots), move,
                                             music=music, suffix=suffix,
                                             ground="templates/battlegrounds/" + GROUNDS[boss]))
        groups.append(alternatives)
    return groups


GROUNDS = {"beadle": "village", "reeve": "village", "watch_captain": "watch", "abbess": "abbey",
           "inquisitor": "inquisition", "dawn_knight": "dawn_camp", "archbishop": "cathedral",
           "high_paladin": "citadel"}


def write_battle(level, boss, slots, move, manual=False, music="music/battle", suffix="", ground=None):
    name = f"wanted_{level:02d}{suffix}"
    wave_groups = []
    for i, s in enumerate(slots):
        wave_id = f"waves/{name}_{i}"
        write(wave_id, {
            "type": "SO_Wave",
            "WaveNotice": NOTICES[s["formation"]],
            "WaveStartTime": s["start"],
            "StartingPopCap": s["cap0"],
            "MaxPopCap": s["cap1"],
            "TimeToReachMaxPop": s["ramp"],
            "PopCost": pop_cost(s["formation"]),
            "SpawnInterval": s["interval"],
            "ArmyToSpawn": "templates/formations/" + s["formation"],
            "Type": "Hero" if s["hero"] else "Regular",
        })
        wave_groups.append({"Duration": s["duration"], "StopThisWaveWhenWaveXStarts": s["stop"],
                            "WaveData": [wave_id]})
    intro, attack = INTRO[boss]
    doc = {
        "type": "SO_EnemyBattleData",
        "Boss": f"units/enemy/{boss_unit(boss, level)}",
        "BossMoveTime": move,
        "BossIntroMessage": intro,
        "BossAttackMessage": attack,
        "ManualStartWave": manual,
        "WaveDataGroup": wave_groups,
        "BattleMusic": music,
    }
    if ground:
        doc["BattleGround"] = ground
    write(f"battles/{name}", doc)
    return f"battles/{name}"


# ---- the crisis --------------------------------------------------------------------------------

# Step: (unit or None for one more timeline second per tick, amount, interval in timeline
# seconds): templar squads, lancer charges, paladins and knights, each step a stream of its own
# on top of the ones before, and the speed-ups. A speed-up hastens the whole timeline (the
# first doubles it: the boss comes out in half the time), more than any squad, so they come
# last, between the last squads. The intervals are 60 s, which every pace divides, so a faster
# timeline sends its squads that much sooner.
ELITE_STEPS = [
    ("templar", 6, 60), ("lancer", 8, 60), ("paladin", 2, 60), ("templar", 8, 60), ("lancer", 10, 60),
    ("paladin", 3, 60), ("knight", 10, 60), ("templar", 10, 60), ("paladin", 4, 60), ("lancer", 12, 60),
    (None, 0, 1), ("knight", 12, 60), (None, 0, 1), ("templar", 12, 60), (None, 0, 1),
]


def write_elites():
    clear("elite_waves")
    ids = []
    for i, (unit, amount, interval) in enumerate(ELITE_STEPS):
        doc = {"type": "SO_EliteWave", "SpawnAmount": amount, "SpawnInterval": interval}
        if unit:
            doc["UnitToSpawn"] = U + unit
        rel = f"elite_waves/step_{i + 1:02d}"
        write(rel, doc)
        ids.append(rel)
    return ids


# ---- the battle grounds: each battle's scenery, in its house's colours, before the castle ----

def prop(name, sprite, x, y, animated=False, flip=False):
    comps = [{"type": "SpriteRenderer", "fields": {"sprite": sprite + ("#idle" if animated else ""),
                                                    "sortingOrder": -50, "flipX": flip}}]
    if animated:
        comps.append({"type": "Animator", "fields": {"sheet": sprite}})
    return {"name": name, "transform": {"position": [x, y]}, "components": comps}


B = "sprites/battlefield/"
GROUND_PROPS = {
    "village": [("Haystack", B + "haystack", -7.6, 9.4), ("Haystack 2", B + "haystack", 7.4, 10.2),
                ("Fence", B + "fence", -6.2, 11.6), ("Fence 2", B + "fence", 5.8, 12.2),
                ("Tent", B + "tent_village", 7.6, 13.6)],
    "watch": [("Barricade", B + "barricade", -6.6, 10.8), ("Barricade 2", B + "barricade", 6.4, 11.2),
              ("Brazier", B + "brazier", -2.0, 12.6, True), ("Brazier 2", B + "brazier", 2.0, 12.6, True),
              ("Tent", B + "tent_watch", -7.6, 13.6)],
    "abbey": [("Candles", B + "candles", -6.4, 11.4), ("Candles 2", B + "candles", 6.4, 11.4),
              ("Brazier", B + "brazier", -2.0, 12.6, True), ("Brazier 2", B + "brazier", 2.0, 12.6, True)],
    "inquisition": [("Stake", B + "stake", -6.8, 10.6), ("Stake 2", B + "stake", 6.6, 11.0),
                    ("Stake 3", B + "stake", -8.4, 12.8), ("Brazier", B + "brazier", -2.0, 12.6, True),
                    ("Brazier 2", B + "brazier", 2.0, 12.6, True)],
    "dawn_camp": [("Tent", B + "tent_dawn_camp", -7.4, 12.8), ("Tent 2", B + "tent_dawn_camp", 7.4, 13.2),
                  ("Brazier", B + "brazier", -5.0, 10.8, True), ("Brazier 2", B + "brazier", 5.0, 11.0, True)],
    "cathedral": [("Candles", B + "candles", -6.6, 11.0), ("Candles 2", B + "candles", 6.6, 11.2),
                  ("Candles 3", B + "candles", -4.6, 12.8), ("Candles 4", B + "candles", 4.6, 12.8),
                  ("Brazier", B + "brazier", -2.0, 12.6, True), ("Brazier 2", B + "brazier", 2.0, 12.6, True)],
    "citadel": [("Barricade", B + "barricade", -6.6, 10.6), ("Barricade 2", B + "barricade", 6.4, 10.8),
                ("Tent", B + "tent_citadel", -7.6, 13.4), ("Tent 2", B + "tent_citadel", 7.6, 13.6),
                ("Brazier", B + "brazier", -2.0, 12.6, True), ("Brazier 2", B + "brazier", 2.0, 12.6, True)],
}


def write_grounds():
    clear("templates/battlegrounds")
    for house, items in GROUND_PROPS.items():
        children = [prop("Banner", B + "banner_" + house, -3.2, 13.0), prop("Banner 2", B + "banner_" + house, 3.2, 13.0, flip=True)]
        for item in items:
            name, sprite, x, y = item[:4]
            children.append(prop(name, sprite, x, y, animated=len(item) > 4 and item[4], flip=x > 0))
        write(f"templates/battlegrounds/{house}", {"type": "Template", "name": house.replace("_", " ").title(),
                                                   "children": children})


def patch_enemy_side(groups, elites):
    # The wave manager's lists live on the enemy side's template, which the scenes extend.
    path = os.path.join(CONTENT, "templates/battle/enemy_side.json")
    with open(path) as f:
        doc = json.load(f)
    for c in doc["components"]:
        if c["type"] == "WaveManager":
            c["fields"]["EnemyBattleData"] = [{"EnemyBattleDataList": g} for g in groups]
            c["fields"]["EliteWaves"] = elites
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    write_formations()
    write_bosses()
    write_grounds()
    battle_groups = write_battles()
    elite_ids = write_elites()
    patch_enemy_side(battle_groups, elite_ids)
