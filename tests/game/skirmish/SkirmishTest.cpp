/*
 * Runs whole battles on the shipped content and checks the outcome, the statistics and the reports
 * made from them. Most battles go through one helper that parses two army texts, builds a seeded
 * world, deploys and runs to a result. Other tests look at the content itself, to see that unit
 * types are complete and that abilities are carried by some template, or at the messages for wrong
 * armies. Repeating a battle with the same seed and comparing the JSON text guards against
 * anything random that does not come from the seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Sprite.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/abilities/ApplyDebuffOnAttack.h"
#include "game/abilities/BansheeHaunt.h"
#include "game/abilities/ChargeToTarget.h"
#include "game/abilities/CloneSelf.h"
#include "game/abilities/CollisionDamage_ScaleByOwner.h"
#include "game/abilities/DamagePulse.h"
#include "game/abilities/EveryXAttack.h"
#include "game/abilities/FollowupAttack.h"
#include "game/abilities/HealBlast.h"
#include "game/abilities/HealPulse.h"
#include "game/abilities/HealPulse_BuffOnRevive.h"
#include "game/abilities/IntervalCast.h"
#include "game/abilities/LineSlam.h"
#include "game/abilities/ModifyNecromancyByMaxHealth.h"
#include "game/abilities/Necromancy.h"
#include "game/abilities/Necromancy_CostHealth.h"
#include "game/abilities/Necromancy_v2.h"
#include "game/abilities/ObjectOrbiter.h"
#include "game/abilities/PetrifyUnit.h"
#include "game/abilities/ReflectDamage.h"
#include "game/abilities/SpawnMinion.h"
#include "game/abilities/SpiritMediumUnleash.h"
#include "game/abilities/TeleportBackwards.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/ContentTypes.h"
#include "game/factory/ObjectFactory.h"
#include "game/skirmish/Skirmish.h"
#include "game/skirmish/SkirmishSetup.h"
#include "tests/support/ShippedContent.h"

namespace {

using testsupport::ShippedContent;

// Each call uses a new world, so battles do not influence one another. ParseArmy and Check return
// an empty string on success and the reason otherwise, which then appears in the failure. `limit`
// is in battle seconds.
game::SkirmishResult Fight(const std::string& player, const std::string& enemy, uint64_t seed, float limit = 300) {
    game::SkirmishSetup setup;
    EXPECT_EQ(game::ParseArmy(player, setup.player), "");
    EXPECT_EQ(game::ParseArmy(enemy, setup.enemy), "");
    setup.seed = seed;
    setup.timeLimit = limit;
    engine::WorldOptions wo;
    wo.seed = seed;
    wo.logEcho = false;
    engine::World world(wo);
    ShippedContent().settings().ApplyTo(world);
    game::SkirmishResult r;
    {
        // The skirmish has to be gone before the world's scene is reset, so it lives in a scope of
        // its own and only the result is carried out.
        game::Skirmish s(world, ShippedContent());
        EXPECT_EQ(s.Check(setup), "");
        s.Deploy(setup);
        r = s.Run();
    }
    world.ResetScene();
    return r;
}

TEST(SkirmishContent, TheShippedContentLoadsCleanAndListsBothSides) {
    const auto& db = ShippedContent();
    for (const auto& p : db.problems().Sorted()) ADD_FAILURE() << p.ToString();
    std::string list = game::ListUnitTypes(db);
    EXPECT_NE(list.find("shambler\tplayer\tShambler\n"), std::string::npos) << list;
    EXPECT_NE(list.find("spearman\tenemy\tSpearman\n"), std::string::npos) << list;
    int player = 0, enemy = 0;
    // The conditional picks one of the two counters and the increment goes to that one.
    for (const game::SO_Unit* u : game::AllUnitTypes(db)) (game::SideOf(*u) == "player" ? player : enemy) += 1;
    EXPECT_GE(player, 4);
    EXPECT_GE(enemy, 4);
    // Every type walks and strikes with frames of its own, but for the offered levels of a
    // minion: the same creature, told apart by its crest, glow and size; and a boss made sturdier
    // for one battle (Key boss_<key>_<level>), who is that boss.
    std::set<const game::SO_Unit*> grownOrSturdier;
    std::set<std::string> keys;
    for (const game::SO_Unit* u : game::AllUnitTypes(db)) keys.insert(u->Key);
    for (const game::SO_Unit* u : game::AllUnitTypes(db)) {
        // Upgrade slots and the minion in them may be null, so both are checked before the larger
        // form is noted.
        for (const game::SO_MinionUpgrade* up : u->Upgrades) {
            if (up != nullptr && up->LevelUpMinion != nullptr) grownOrSturdier.insert(up->LevelUpMinion);
        }
        // Cuts the key at its last underscore. A key such as boss_ogre_12 leaves boss_ogre, and
        // the size test asks for exactly two characters after that underscore. It counts as a
        // sturdier boss only if boss_ogre is itself a unit key.
        const std::string boss = u->Key.substr(0, u->Key.find_last_of('_'));
        if (u->Key.starts_with("boss_") && u->Key.size() == boss.size() + 3 && keys.count(boss) != 0) grownOrSturdier.insert(u);
    }
    std::set<const engine::SpriteSheet*> sheets;
    for (const game::SO_Unit* u : game::AllUnitTypes(db)) {
        ASSERT_NE(u->UnitTemplate, nullptr) << u->Key;
        // The type and its template must point at each other; a template copied from another unit
        // with the old UnitData left in would fail here.
        EXPECT_EQ(u->UnitTemplate->UnitData, u) << u->Key;
        auto* animator = u->UnitTemplate->gameObject()->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr) << u->Key;
        ASSERT_NE(animator->sheet, nullptr) << u->Key;
        EXPECT_NE(animator->sheet->FindAnimation("walk"), nullptr) << u->Key;
        EXPECT_NE(animator->sheet->FindAnimation("attack"), nullptr) << u->Key;
        if (grownOrSturdier.count(u) == 0) sheets.insert(animator->sheet);
    }
    // The set keeps a shared sheet once, so if two ordinary types used the same frames it would
    // come out smaller than the number of such types.
    EXPECT_EQ(sheets.size(), game::AllUnitTypes(db).size() - grownOrSturdier.size());
}

// Each ability the game has is some shipped template's trick: on a unit, or on the actions,
// statues and orbiting objects units bring.
TEST(SkirmishContent, EveryAbilityKindIsCarriedByTheShippedContent) {
    const engine::Scene& prototypes = ShippedContent().prototypes();
// Turns the ability's name into both the type to look for and the text of the failure. An ability
// found on no template at all fails.
#define CARRIED(A) EXPECT_FALSE(prototypes.FindObjectsOfType<game::A>(true).empty()) << #A
    CARRIED(Necromancy);
    CARRIED(Necromancy_v2);
    CARRIED(Necromancy_CostHealth);
    CARRIED(ModifyNecromancyByMaxHealth);
    CARRIED(ApplyDebuffOnAttack);
    CARRIED(BansheeHaunt);
    CARRIED(ChargeToTarget);
    CARRIED(CloneSelf);
    CARRIED(EveryXAttack);
    CARRIED(FollowupAttack);
    CARRIED(LineSlam);
    CARRIED(ReflectDamage);
    CARRIED(SpiritMediumUnleash);
    CARRIED(TeleportBackwards);
    CARRIED(DamagePulse);
    CARRIED(HealPulse);
    CARRIED(HealPulse_BuffOnRevive);
    CARRIED(HealBlast);
    CARRIED(IntervalCast);
    CARRIED(ObjectOrbiter);
    CARRIED(CollisionDamage_ScaleByOwner);
    CARRIED(PetrifyUnit);
    CARRIED(SpawnMinion);
#undef CARRIED
}

TEST(Skirmish, AnOverwhelmingArmyWins) {
    game::SkirmishResult r = Fight("bone_colossus=6,bone_archer=10", "peasant_mob=5", 3);
    EXPECT_EQ(r.winner, "player");
    EXPECT_EQ(r.enemySurvivors, 0);
    EXPECT_GT(r.playerSurvivors, 10);
    int kills = 0;
    for (const auto& t : r.types) kills += t.side == "player" ? t.kills : 0;
    // Each of the five enemies falls once, and the kills are credited to the player's army types,
    // so the sum must be exactly 5.
    EXPECT_EQ(kills, 5);
    r = Fight("shambler=3", "shieldbearer=8,archer=12", 3);
    EXPECT_EQ(r.winner, "enemy");
}

TEST(Skirmish, TheSameSeedGivesTheSameBattleByteForByte) {
    auto report = [](uint64_t seed) {
        game::SkirmishResult r = Fight("shambler=8,bone_archer=6,cinder=4", "spearman=8,crossbowman=5", seed);
        // Both values depend on how fast the machine runs, not on the battle, and would make equal
        // battles differ in the text.
        r.wallSeconds = 0;
        r.speed = 0;
        return game::FormatSkirmishJson(r);
    };
    std::string a = report(11);
    EXPECT_EQ(a, report(11));
    // Guards against two reports that are equal only because both lack the content.
    EXPECT_NE(a.find("\"winner\":"), std::string::npos);
    EXPECT_NE(a.find("\"battle_time\":"), std::string::npos);
}

TEST(Skirmish, EveryEffectActionAndProjectileKindIsInPlayReportedBySourceAndTheSameBySeed) {
    auto fight = [](uint64_t seed) {
        return Fight("serpent=6,gorgon=3,weaver=5,inferno=3,acolyte=4,cinder=4,shambler=4",
                     "battle_mage=5,templar=4,cleric=4,witch_hunter=2,spearman=6", seed, 90);
    };
    game::SkirmishResult r = fight(21);
    std::set<std::string> sources;
    for (const game::SkirmishSourceStats& s : r.sources) {
        // Kind and name are joined into one text, such as "effect Debuff_LivingBomb", to match the
        // list below. A source is listed only if it did something, so its total must be above 0.
        sources.insert(s.kind + " " + s.source);
        EXPECT_GT(s.player + s.enemy, 0) << s.source;
    }
    for (const char* want : {"attack AttackSystem_Instant", "attack AttackSystem_InstantAOE", "projectile Projectile_AOE",
                             "projectile Projectile_Barrage", "projectile Projectile_Boomerang",
                             "projectile Projectile_Bounce", "projectile Projectile_MovingBeam",
                             "projectile Projectile_Sine", "effect Debuff_LivingBomb",
                             "effect Debuff_LoseFlatHealthPerTick", "effect Debuff_LosePercentageHealthPerTick",
                             "action CA_Explode", "action CA_DealDamage_SingleTarget"}) {
        EXPECT_EQ(sources.count(want), 1u) << want;
    }
    // What each source did adds up to what the unit types did.
    double bySource = 0, byType = 0;
    for (const auto& s : r.sources) bySource += s.player + s.enemy;
    for (const auto& t : r.types) byType += t.damage;
    // Only the army types are added up here. Damage dealt by raised units would be missing from
    // the sum and show up as a gap.
    EXPECT_NEAR(bySource, byType, 1.0);
    std::string text = game::FormatSkirmishText(r);
    EXPECT_NE(text.find("damage by source"), std::string::npos) << text;
    r.wallSeconds = r.speed = 0;
    game::SkirmishResult again = fight(21);
    again.wallSeconds = again.speed = 0;
    EXPECT_EQ(game::FormatSkirmishJson(r), game::FormatSkirmishJson(again));
}

TEST(Skirmish, EveryAbilityIsInPlayRetinuesAreScoredByWhoRaisedThemAndTheSameBySeed) {
    auto fight = [](uint64_t seed) {
        return Fight("ghoul=4,banshee=3,dark_priest=3,vampire_lord=3,broodmother=2,inferno=2,bone_marksman=3,"
                     "bone_colossus=1,lich=1,abomination=1,acolyte=2,gorgon=3",
                     "lancer=4,templar=3,cleric=3,witch_hunter=1,paladin=2,spearman=8,archer=4", seed, 90);
    };
    game::SkirmishResult r = fight(5);
    std::set<std::string> sources;
    for (const game::SkirmishSourceStats& s : r.sources) {
        sources.insert(s.kind + " " + s.source);
        EXPECT_GT(s.player + s.enemy, 0) << s.source;
    }
    // These are sources that deal damage. Abilities that bring units into the battle show
    // themselves through the raised units checked further down.
    for (const char* want : {"ability BansheeHaunt", "ability CollisionDamage_ScaleByOwner", "ability DamagePulse",
                             "ability LineSlam", "ability ReflectDamage", "action CA_DealDamage_SingleTarget",
                             "action CA_Explode"}) {
        EXPECT_EQ(sources.count(want), 1u) << want;
    }
    // The retinues, clones and hatchlings stand apart from the armies, by who raised them.
    std::set<std::string> raised;
    for (const game::SkirmishTypeStats& t : r.summoned) {
        // The same unit key can be raised by different types, so the raiser is part of the entry:
        // skeleton_warrior is wanted once by dark_priest and once by lich.
        raised.insert(t.key + " by " + t.raisedBy);
        EXPECT_GT(t.count, 0) << t.key;
        EXPECT_GE(t.survivors, 0) << t.key;
        EXPECT_LE(t.survivors, t.count) << t.key;
    }
    for (const char* want : {"skeleton_warrior by dark_priest", "skeleton_warrior by lich", "spiderling by broodmother",
                             "bat by vampire_lord"}) {
        EXPECT_EQ(raised.count(want), 1u) << want;
    }
    // An army unit has no raiser, which is what separates these statistics from the summoned ones.
    for (const game::SkirmishTypeStats& t : r.types) EXPECT_TRUE(t.raisedBy.empty()) << t.key;
    // Everything the sources dealt, the armies and the raised dealt.
    double bySource = 0, byUnits = 0;
    for (const auto& s : r.sources) bySource += s.player + s.enemy;
    for (const auto& t : r.types) byUnits += t.damage;
    // Without the raised units the two sums would not meet, because their damage counts among the
    // sources but is kept out of the army types.
    for (const auto& t : r.summoned) byUnits += t.damage;
    EXPECT_NEAR(bySource, byUnits, 1.0);
    const std::string text = game::FormatSkirmishText(r);
    EXPECT_NE(text.find("raised by"), std::string::npos) << text;
    r.wallSeconds = r.speed = 0;
    const std::string json = game::FormatSkirmishJson(r);
    EXPECT_NE(json.find("\"summoned\":[{\"id\":"), std::string::npos) << json;
    EXPECT_NE(json.find("\"raised_by\":\"dark_priest\""), std::string::npos) << json;
    game::SkirmishResult again = fight(5);
    again.wallSeconds = again.speed = 0;
    EXPECT_EQ(json, game::FormatSkirmishJson(again));
}

TEST(Skirmish, TheTimeLimitEndsAStandOffAsADraw) {
    game::SkirmishResult r = Fight("shambler=2", "spearman=2", 5, 2.0f);
    EXPECT_EQ(r.winner, "draw");
    // The battle stops exactly at the limit, and both player units are still alive, so the draw
    // comes from time running out and not from both sides falling.
    EXPECT_DOUBLE_EQ(r.battleTime, 2.0);
    EXPECT_EQ(r.playerSurvivors, 2);
}

TEST(Skirmish, StragglersWhoWalkedPastEachOtherStillMeet) {
    engine::WorldOptions wo;
    wo.logEcho = false;
    engine::World world(wo);
    ShippedContent().settings().ApplyTo(world);
    {
        game::Skirmish s(world, ShippedContent());
        game::SkirmishSetup setup;  // no armies: two lone units in far lanes, each past the other
        setup.timeLimit = 240;
        // Deployed with empty armies and without Check, which is for real armies. The two units
        // are added by hand afterwards, before the run starts.
        s.Deploy(setup);
        auto* factory = game::ObjectFactory::Instance.get();
        // Player units face up the field and enemies down. At y = 18 and y = -14 the two have
        // already passed each other, and they are 16 apart sideways, so walking straight on would
        // never bring them together.
        factory->SpawnUnit(game::FindUnitType(ShippedContent(), "bone_colossus"), {-8, 18}, game::Prefixes::None);
        factory->SpawnUnit(game::FindUnitType(ShippedContent(), "peasant_mob"), {8, -14}, game::Prefixes::None);
        game::SkirmishResult r = s.Run();
        EXPECT_EQ(r.winner, "player");
        // Ending before the limit shows that they met and fought.
        EXPECT_LT(r.battleTime, 240);
    }
    world.ResetScene();
}

TEST(SkirmishSetup, WrongArmiesGetAClearMessage) {
    struct Case {
        const char* text;
        const char* message;  // a part of it
    };
    const std::vector<Case> cases = {
        {"", "empty"},
        {"shambler", "is not ID=COUNT"},
        {"shambler=0", "from 1 to"},
        {"shambler=-3", "from 1 to"},
        {"shambler=many", "not a whole number"},
        {"shambler=2,,archer=1", "empty entry"},
        {"=4", "no unit id"},
        {"shambler=99999999999999999999", "not a whole number"},
        {"shambler=3000,shambler=3000", "the army is 6000 units: a side fields from 1 to 5000"},
        {"shambler=5000,archer=1", "the army is 5001 units"},
    };
    for (const Case& c : cases) {
        std::vector<game::ArmyEntry> out;
        std::string why = game::ParseArmy(c.text, out);
        // Only a part of the message is compared, so its wording can grow. The limit of 5000
        // applies to the sum of the entries: 3000 and 3000 of the same unit fail although each
        // alone would pass. The twenty-digit count is too large for a 64-bit integer and must be
        // refused instead of wrapping around.
        EXPECT_NE(why.find(c.message), std::string::npos) << c.text << " -> " << why;
    }
    std::vector<game::ArmyEntry> out;
    EXPECT_EQ(game::ParseArmy("shambler=2, archer = 3,shambler=1", out), "");
    // Spaces around ids and counts are ignored, and repeated ids are merged into their first
    // place: 2 and 1 shamblers make one entry of 3, followed by the archers.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].count, 3);
    EXPECT_EQ(out[1].id, "archer");
}

TEST(SkirmishSetup, AnUnknownUnitIdIsNamed) {
    engine::World world([] {
        engine::WorldOptions o;
        o.logEcho = false;
        return o;
    }());
    ShippedContent().settings().ApplyTo(world);
    {
        game::Skirmish s(world, ShippedContent());
        game::SkirmishSetup setup;
        setup.player = {{"shambler", 2}};
        setup.enemy = {{"dragon", 1}};
        // Check deploys nothing, so the same skirmish can be asked about one setup after another.
        // The message repeats the id as it was typed and names the option it came from.
        EXPECT_EQ(s.Check(setup), "unknown unit id \"dragon\" in --enemy (see: units)");
        setup.enemy = {{"units/enemy/spearman", 1}};  // an asset id works as well as a key
        EXPECT_EQ(s.Check(setup), "");
        // Each army fights for its own side, and a side fields at most 5000.
        setup.player = {{"shambler", 2}, {"crossbowman", 1}};
        EXPECT_EQ(s.Check(setup), "\"crossbowman\" is an enemy unit type: it cannot fight under --player (see: units)");
        setup.player = {{"shambler", 2}};
        setup.enemy = {{"spearman", 1}, {"units/player/cinder", 1}};
        EXPECT_EQ(s.Check(setup), "\"units/player/cinder\" is a player unit type: it cannot fight under --enemy (see: units)");
        // Neither entry is above the limit, but 4000 and 1001 make 5001, one too many.
        setup.enemy = {{"spearman", 4000}, {"archer", 1001}};
        EXPECT_EQ(s.Check(setup), "--enemy: the army is 5001 units: a side fields from 1 to 5000");
    }
    world.ResetScene();
}

}  // namespace
