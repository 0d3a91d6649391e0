// The necromancers' powers: each kind's rule, the contract they share (created with the battle,
// acting on fresh values, gone with its end), and the kinds that carry over nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/circles/CircleManager.h"
#include "game/mutation/MutationManager.h"
#include "game/powers/PowerSystem_ActivateCircle.h"
#include "game/powers/PowerSystem_AddMutation.h"
#include "game/powers/PowerSystem_ApplyBuffDebuffToMinions.h"
#include "game/powers/PowerSystem_ApplyBuffDebuffToMinionsWithTags.h"
#include "game/powers/PowerSystem_ChanceToEvolveMinionOnSpawn.h"
#include "game/powers/PowerSystem_ConsumeMinionForEssence.h"
#include "game/powers/PowerSystem_FireProjectileAtTargetOnMinionSpawn.h"
#include "game/powers/PowerSystem_HealNecromancer.h"
#include "game/powers/PowerSystem_InfernalPortal.h"
#include "game/powers/PowerSystem_KillAllEnemies.h"
#include "game/powers/PowerSystem_MeteorStorm.h"
#include "game/powers/PowerSystem_ModifyCircleStats.h"
#include "game/powers/PowerSystem_ModifyMinionStats.h"
#include "game/powers/PowerSystem_ModifyMinionStatsPerLevel.h"
#include "game/powers/PowerSystem_ModifyMutationStats.h"
#include "game/powers/PowerSystem_ModifyPlayerStats.h"
#include "game/powers/PowerSystem_NecromancerAttack.h"
#include "game/powers/PowerSystem_NecromancerHealOnMinionTypeSpawn.h"
#include "game/powers/PowerSystem_PetrifyMinion.h"
#include "game/powers/PowerSystem_ReanimateMinionType.h"
#include "game/abilities/PetrifyUnit.h"
#include "game/powers/PowerSystem_ReduceNecromancerHealth.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "tests/game/support/PowerWorld.h"

using game::MinionTags;
using powertest::PowerWorld;

namespace {

// An effect that does nothing but stay on its target.
struct Blessing : game::BuffDebuff {
    // The tests count entries in the handler's list, so the body stays empty and the unit's health
    // and stats play no part in the result.
    void ApplyEffect() override {}
};

// Powers find their targets by layer, so the choice between these two masks decides whether a
// test's power looks at raiders or at the player's own units.
const engine::LayerMask kEnemies = engine::LayerMask::Of({game::kEnemyLayer});
const engine::LayerMask kPlayers = engine::LayerMask::Of({game::kPlayerLayer});

// Counts units of one type on the field. The type is matched by the address of its data, not by
// name, and a unit must be both active and alive, so one that is dead or switched off does not
// count.
int LiveUnits(PowerWorld& w, const gametest::UnitType& type) {
    int n = 0;
    for (game::Unit* u : w.g.world.scene().FindObjectsOfType<game::Unit>()) {
        n += u->UnitData == type.data.get() && u->gameObject()->activeInHierarchy() && u->IsUnitAlive() ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST(Powers, APowerActsOnTheFreshlyResetBattleAndGoesWithItsEnd) {
    PowerWorld w;
    // Power returns the object that holds the settings, so the fields are filled in before
    // StartBattle. The instance at work in the battle is a separate one, reached through Live.
    auto* p = w.Power<game::PowerSystem_ModifyMinionStats>();
    p->MinionHealth = 0.5f;
    w.StartBattle();
    EXPECT_FLOAT_EQ(w.mm->bonusHealth(), 1.5f);  // after the reset, not undone by it
    game::PowerSystem_ModifyMinionStats* live = w.Live<game::PowerSystem_ModifyMinionStats>();
    ASSERT_NE(live, nullptr);
    // Taken while the power is still there: after EndBattle the check goes through the object and
    // no longer through the component.
    engine::GameObject* object = live->gameObject();
    w.EndBattle();
    EXPECT_TRUE(object->IsDestroyed());
    // The next battle has its own, acting once.
    w.StartBattle();
    EXPECT_FLOAT_EQ(w.mm->bonusHealth(), 1.5f);
    // The size shows what the sum alone might hide: an entry left over from the first battle would
    // make two, and 1 + 0.5 + 0.5 = 2.0 health.
    EXPECT_EQ(w.mm->bonusHealthList.size(), 1u);
}

TEST(Powers, StatPowersSetTheMutationsTheCirclesAndThePrices) {
    PowerWorld w;
    // An odd starting value tells setting from adding: the power must give 1 - 0.2 = 0.8, where
    // adding to the old value would give 2.8.
    w.player.levelCostMod = 3.0f;
    auto* prices = w.Power<game::PowerSystem_ModifyPlayerStats>();
    prices->LevelUpCost = -0.2f;
    prices->SummonCircleCost = 0.5f;
    prices->BonusSkulls = 0.5f;
    w.StartBattle();
    EXPECT_FLOAT_EQ(w.player.levelCostMod, 0.8f);  // set, whatever it was
    EXPECT_FLOAT_EQ(w.player.circleCostMod, 1.5f);
    // Unlike the two price factors, the skull bonus has no base of one: 0.5 goes in and 0.5 comes
    // out, not 1.5.
    EXPECT_FLOAT_EQ(w.player.bonusSkullsMod, 0.5f);
    w.player.LevelUp();  // 0 -> 1: the next price steps by 0.8 x 10
    EXPECT_FLOAT_EQ(w.player.currLevelCost, 8.0f);
    // The level-up opened an offer of mutations, which is closed before the next battle is set up.
    w.mm->CloseOffer();

    // A further call to Power in the same world replaces the power chosen before, so each block
    // here starts its battle with one kind alone.
    auto* circles = w.Power<game::PowerSystem_ModifyCircleStats>();
    circles->CircleEssence = 0.25f;
    circles->CircleSummonTime = -0.2f;
    circles->CircleEvolutionChance = 0.05f;
    w.StartBattle();
    const game::CircleBonuses b = game::CircleManager::CurrentBonuses();
    EXPECT_FLOAT_EQ(b.essence, 1.25f);
    EXPECT_FLOAT_EQ(b.summonTime, 0.8f);
    EXPECT_FLOAT_EQ(b.evolutionChance, 0.05f);
    // CircleSize was not set, so the factor keeps its neutral 1, and the list below holds no entry
    // at all rather than an entry of zero.
    EXPECT_FLOAT_EQ(b.size, 1.0f);
    EXPECT_TRUE(w.e.circles->bonusSizeList.empty());

    auto* minions = w.Power<game::PowerSystem_ModifyMinionStats>();
    minions->MinionDamage = 0.3f;
    minions->MinionLife = 1;
    w.StartBattle();
    EXPECT_FLOAT_EQ(w.mm->bonusDamage(), 1.3f);
    EXPECT_EQ(w.mm->bonusLife(), 1);
    // Stats left at zero must add nothing to their lists. The sums could not show this, since a
    // zero entry does not change them.
    EXPECT_TRUE(w.mm->bonusHealthList.empty() && w.mm->bonusCritList.empty() && w.mm->bonusASPDList.empty());
}

TEST(Powers, TheOfferSettingsPowerOverwritesOnlyWhatItSays) {
    struct Case {
        int choice;
        bool replace;
        int level;
        int expectChoice;
        int expectLevel;
    };
    // With no power at work the settings are 3 choices and level 40. A choice of 0 means leave it
    // alone, but the level follows the replace flag and not its own value: 20 without the flag is
    // ignored, while 0 with the flag is written.
    const Case cases[] = {{0, false, 20, 3, 40}, {4, false, 20, 4, 40}, {0, true, 20, 3, 20}, {5, true, 0, 5, 0}};
    for (const Case& c : cases) {
        // A new world for each case, so that a setting overwritten by one case cannot pass for the
        // default in the next.
        PowerWorld w;
        auto* p = w.Power<game::PowerSystem_ModifyMutationStats>();
        p->MutationChoice = c.choice;
        p->ForbiddenReplaceEvolution = c.replace;
        p->ForbiddenLevel = c.level;
        w.StartBattle();
        EXPECT_EQ(w.mm->maxMutationChoice, c.expectChoice) << c.choice;
        EXPECT_EQ(w.mm->forbiddenReplaceEvolution, c.replace);
        EXPECT_EQ(w.mm->forbiddenLevel, c.expectLevel) << c.level;
    }
}

TEST(Powers, StatsPerLevelApplyAtEveryXthLevelUpBeforeItsOffer) {
    struct Case {
        int every;
        std::vector<int> levels;
        size_t applied;
    };
    // Every 2 over levels 1 to 4 applies at 2 and 4, so twice; every 1 applies at each of three
    // levels. An interval of 0 switches the power off instead of dividing by zero, and 5 is never
    // reached.
    const Case cases[] = {{2, {1, 2, 3, 4}, 2}, {1, {1, 2, 3}, 3}, {0, {1, 2, 3, 4}, 0}, {5, {1, 2, 3, 4}, 0}};
    for (const Case& c : cases) {
        PowerWorld w;
        auto* p = w.Power<game::PowerSystem_ModifyMinionStatsPerLevel>();
        p->EveryXLevel = c.every;
        p->MinionDamage = 0.1f;
        w.StartBattle();
        EXPECT_TRUE(w.mm->bonusDamageList.empty());  // nothing at creation
        // Holds the list's size as it stood while the last offer was open. With every 2 it is 2 at
        // level 4; a power acting only after the offer opened would still show 1 there.
        size_t seenByOffer = 0;
        for (int level : c.levels) {
            w.LevelUpTo(level);
            seenByOffer = w.mm->bonusDamageList.size();  // the offer is open now
            w.mm->CloseOffer();
        }
        EXPECT_EQ(w.mm->bonusDamageList.size(), c.applied) << c.every;
        EXPECT_EQ(seenByOffer, c.applied) << c.every;
    }
}

// Two battles are run because a mutation that was not taken out again would show in the second one
// as basic, own, own.
TEST(Powers, AddMutationJoinsTheBasicPoolOncePerBattleAndLeavesNoCopy) {
    PowerWorld w;
    game::SO_Mutation* own = w.Stat("own");
    game::SO_Mutation* basic = w.Stat("basic");
    w.mm->BasicStatPool = {basic};
    w.Power<game::PowerSystem_AddMutation>()->MutationToAdd = own;
    for (int battle = 0; battle < 2; ++battle) {
        w.StartBattle();
        // The whole list is compared, so the added mutation must come after the basic one and
        // appear once.
        EXPECT_EQ(w.mm->BasicStatPool, (std::vector<const game::SO_Mutation*>{basic, own})) << battle;
        w.player.level = 3;
        w.mm->PopulateMutationList();
        EXPECT_TRUE(w.Offered(own));
        w.mm->CloseOffer();
        w.EndBattle();
        // The pool is put right only when the power itself goes, which takes a frame after the
        // battle's end, so the check below has to wait for it.
        w.g.Frame();  // the power is freed
        EXPECT_EQ(w.mm->BasicStatPool, (std::vector<const game::SO_Mutation*>{basic})) << battle;
    }
}

TEST(Powers, TheOverlordIsHealedOrPaysHealthOnceAtTheStart) {
    PowerWorld w;
    w.Power<game::PowerSystem_ReduceNecromancerHealth>()->HealthToReduce = 120.0f;
    w.StartBattle();
    ASSERT_NE(w.overlord(), nullptr);
    // The overlord starts with 500 health, and 500 - 120 = 380.
    EXPECT_FLOAT_EQ(w.overlord()->Health->GetHP(), 380.0f);
    // Leaves the old champion at 280. Had the next battle kept it, healing by 50 would give 330
    // and not the full 500 expected below.
    w.overlord()->Health->Damage(nullptr, 100.0f, game::DamageTypes::True);

    w.Power<game::PowerSystem_HealNecromancer>()->HealAmount = 50.0f;
    game::Unit* before = w.overlord();
    w.StartBattle();
    EXPECT_FLOAT_EQ(w.overlord()->Health->GetHP(), 500.0f);  // a fresh champion: healing caps at full
    EXPECT_NE(before, nullptr);

    // Healed by the minions of its tags as they rise.
    auto* healer = w.Power<game::PowerSystem_NecromancerHealOnMinionTypeSpawn>();
    healer->HealAmount = 10.0f;
    healer->MinionTagsThatHeal = MinionTags::Undead;
    w.StartBattle();
    // The damage comes first because healing stops at full health: without it the heals that
    // follow would leave no trace.
    w.overlord()->Health->Damage(nullptr, 100.0f, game::DamageTypes::True);
    w.Spawn(w.minion, {0, 0});
    w.Spawn(w.minion, {1, 0});
    w.Spawn(w.raider, {0, 5});
    // 500 - 100 = 400, then 10 for each of the two undead minions. The raider is no minion of the
    // player and adds nothing.
    EXPECT_FLOAT_EQ(w.overlord()->Health->GetHP(), 420.0f);
}

TEST(Powers, MinionsGetTheBuffsOfTheirTagsButNotTheOverlord) {
    PowerWorld w;
    engine::GameObject* buffObject = w.g.library.CreateGameObject("Blessing");
    auto* buff = buffObject->AddComponent<Blessing>();
    buff->Key = "blessing";
    buff->Duration = -1.0f;
    // Reads the number of effects held at the moment of the call, so it can be asked straight
    // after a spawn without running a frame.
    auto count = [&](game::Unit* u) { return u->buffDebuffHandler->buffDebuffs.size(); };

    auto* all = w.Power<game::PowerSystem_ApplyBuffDebuffToMinions>();
    all->BuffDebuffs = {buff};
    w.StartBattle();
    EXPECT_EQ(count(w.overlord()), 0u);
    EXPECT_EQ(count(w.Spawn(w.minion, {0, 0})), 1u);

    struct Case {
        bool useFilter;
        MinionTags filter, valid;
        size_t got;
    };
    // The minion is Undead and not Fire. With useFilterTag set, a minion carrying a filter tag is
    // left out and the valid tags are not asked, so None there still lets it through. Without the
    // flag the minion needs one of the valid tags.
    const Case cases[] = {{true, MinionTags::Undead, MinionTags::None, 0},
                          {true, MinionTags::Fire, MinionTags::None, 1},
                          {false, MinionTags::None, MinionTags::Undead, 1},
                          {false, MinionTags::Undead, MinionTags::Fire, 0}};
    for (const Case& c : cases) {
        auto* tagged = w.Power<game::PowerSystem_ApplyBuffDebuffToMinionsWithTags>();
        tagged->BuffDebuffs = {buff};
        tagged->useFilterTag = c.useFilter;
        tagged->FilterMinionTags = c.filter;
        tagged->ValidMinionTags = c.valid;
        // Each start brings in the power just set up and drops the one of the case before. An
        // effect from the earlier power would spoil the cases that expect 0.
        w.StartBattle();
        EXPECT_EQ(count(w.Spawn(w.minion, {0, 0})), c.got) << c.useFilter;
    }
}

TEST(Powers, MinionsMayEvolveOnSpawnAtLeastOncePerHundredEvenAtLevelZero) {
    PowerWorld w;
    gametest::UnitType evolved = w.Fighter("evolved", game::kPlayerLayer, MinionTags::Evolution, 80.0f);
    auto* p = w.Power<game::PowerSystem_ChanceToEvolveMinionOnSpawn>();
    p->ChancePerNecromancerLevel = 2;
    // Names the tags that keep a unit from evolving: the first is carried by the evolved form, the
    // second covers the overlord.
    p->FilterMinionTags = MinionTags::Evolution | MinionTags::PlayerCharacter;
    p->EvolvedMinion = evolved.data.get();
    // The chance in percent is the level times 2, but at least 1, so level 0 gives 1 and level 10
    // gives 20. It is not cut at 100: level 60 gives 120.
    EXPECT_EQ(p->Chance(0), 1);
    EXPECT_EQ(p->Chance(10), 20);
    EXPECT_EQ(p->Chance(60), 120);
    w.StartBattle();
    // At 1 percent, 2000 spawns give 20 on average with a spread of about 4.5, so the bounds below
    // leave room of roughly three spreads or more on either side.
    for (int i = 0; i < 2000; ++i) {
        game::Unit* u = w.Spawn(w.minion, {0, 0});
        // Spawn returns the unit first created, not what it evolved into. Ordinary minions are
        // killed at once so they do not pile up, while evolved ones stay on the field to be
        // counted.
        if (u->IsUnitAlive()) u->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);
    }
    const int evolvedAtZero = LiveUnits(w, evolved);
    EXPECT_GT(evolvedAtZero, 6);  // about 20 of 2000
    EXPECT_LT(evolvedAtZero, 40);

    // At 50 x 2 = 100 % every qualifying minion evolves, in its place, and the evolved one (its
    // tags filtered) does not evolve again.
    w.player.level = 50;
    // The level was raised in the middle of the battle and counts at once, because the chance is
    // worked out at the spawn and not at the battle's start.
    game::Unit* m = w.Spawn(w.minion, {2, -3});
    EXPECT_FALSE(m->IsUnitAlive() && m->gameObject()->activeInHierarchy());
    // One spawn adds exactly one evolved unit to those left from the loop.
    EXPECT_EQ(LiveUnits(w, evolved), evolvedAtZero + 1);
    game::Unit* newest = nullptr;
    for (game::Unit* u : w.g.world.scene().FindObjectsOfType<game::Unit>()) {
        if (u->UnitData == evolved.data.get() && u->gameObject()->activeInHierarchy()) newest = u;
    }
    ASSERT_NE(newest, nullptr);
    // The overlord does not qualify either.
    EXPECT_TRUE(w.overlord()->IsUnitAlive());
}

TEST(Powers, MeteorsAndShotsOnASummonHitAnEnemyForTheirDamage) {
    struct Case {
        bool meteor;
        int circles, level;
        float damage;
    };
    // Meteors: BaseDamage x circles (at least 1). Shots: BaseDamage x level (at least 1).
    const Case cases[] = {{true, 3, 0, 30}, {true, 0, 9, 10}, {false, 0, 0, 10}, {false, 0, 7, 70}};
    // Three circles give 10 x 3 = 30. The second case has level 9 but no circle and still gives
    // 10, so meteors take no notice of the level; the last has no circle and gives 10 x 7 = 70 by
    // level alone.
    for (const Case& c : cases) {
        PowerWorld w;
        // Both kinds share this base, so the settings below are written once; only the distance
        // belongs to the meteors.
        game::PowerSystem_ProjectileOnMinionSpawn* p = nullptr;
        if (c.meteor) {
            auto* m = w.Power<game::PowerSystem_MeteorStorm>();
            m->SpawnDistanceFromTarget = 6.0f;
            p = m;
        } else {
            p = w.Power<game::PowerSystem_FireProjectileAtTargetOnMinionSpawn>();
        }
        p->BaseDamage = 10.0f;
        p->TargetLayers = kEnemies;
        p->ValidMinionTags = MinionTags::Undead;
        p->ProjectileTemplate = w.shot;
        w.StartBattle(c.level);
        for (int i = 0; i < c.circles; ++i) w.PlacedCircle({-6.0f + 4.0f * static_cast<float>(i), -15.0f});
        w.Spawn(w.minion, {0, 0});
        EXPECT_TRUE(w.Shots().empty()) << "no enemy alive: nothing";
        game::Unit* enemy = w.Spawn(w.raider, {3, 10});
        // An enemy is alive by now, so only the tags can hold the shot back here.
        w.Spawn(w.champion, {0, -2});  // a player unit without the valid tags: nothing
        EXPECT_TRUE(w.Shots().empty());
        w.Spawn(w.minion, {0, 0});
        std::vector<game::Projectile*> shots = w.Shots();
        // Stops the test here on a wrong count, since the lines below read the first element.
        ASSERT_EQ(shots.size(), 1u) << c.meteor;
        EXPECT_EQ(shots[0]->_target.get(), enemy);
        EXPECT_FLOAT_EQ(shots[0]->_damage, c.damage) << c.meteor << " " << c.circles << " " << c.level;
        EXPECT_EQ(shots[0]->_owner.get(), w.overlord());
        // The point where the shot began: a meteor starts 6 away from its enemy, an ordinary shot
        // at the overlord's own position.
        const engine::Vector2 from = shots[0]->startPosition;
        if (c.meteor) {
            EXPECT_NEAR((from - enemy->position2D()).magnitude(), 6.0f, 1e-3f);
        } else {
            EXPECT_NEAR((from - w.overlord()->position2D()).magnitude(), 0.0f, 1e-3f);
        }
        // A dead enemy leaves the list.
        enemy->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);
        EXPECT_EQ(p->targetCount(), 0u);
    }
}

TEST(Powers, MeteorDirectionsAreUniformAroundTheTarget) {
    PowerWorld w;
    auto* m = w.Power<game::PowerSystem_MeteorStorm>();
    m->TargetLayers = kEnemies;
    m->ValidMinionTags = MinionTags::Undead;
    m->ProjectileTemplate = w.shot;
    w.StartBattle();
    game::Unit* enemy = w.Spawn(w.raider, {0, 5});
    int quadrants[4] = {0, 0, 0, 0};
    // 800 meteors over four quarters make 200 each, with a spread of about 12, so the limits of
    // 140 and 260 are missed by chance only very rarely.
    for (int i = 0; i < 800; ++i) {
        w.Spawn(w.minion, {0, 0});
        for (game::Projectile* s : w.Shots()) {
            const engine::Vector2 d = s->startPosition - enemy->position2D();
            // Right or left adds 0 or 1, above or below adds 0 or 2. An offset of (-1, 2) falls in
            // quarter 1 and (3, -4) in quarter 2.
            quadrants[(d.x >= 0 ? 0 : 1) + (d.y >= 0 ? 0 : 2)] += 1;
            // Switched off so that the next round's Shots does not return it and count it twice.
            s->gameObject()->SetActive(false);
        }
    }
    for (int q : quadrants) {
        EXPECT_GT(q, 140);
        EXPECT_LT(q, 260);
    }
}

TEST(Powers, TheNecromancersAttackFiresExactlyItsTargetCountEachTick) {
    PowerWorld w;
    auto* p = w.Power<game::PowerSystem_NecromancerAttack>();
    p->AttackInterval = 1.0f;
    p->AttackRange = 8.0f;
    p->AttackTargets = 2;
    p->TargetLayers = kEnemies;
    p->ProjectileTemplate = w.shot;
    w.StartBattle();
    // Five raiders in reach, more than the two targets allowed, so the count of shots shows the
    // limit and not a lack of enemies.
    for (int i = 0; i < 5; ++i) w.Spawn(w.raider, {-2.0f + static_cast<float>(i), -5.0f});
    w.Spawn(w.raider, {0, 10});  // out of range
    w.g.RunSeconds(0.9);
    EXPECT_TRUE(w.Shots().empty());  // the first shots come after the first wait
    w.g.RunSeconds(0.2);
    std::vector<game::Projectile*> shots = w.Shots();
    ASSERT_EQ(shots.size(), 2u);
    // The power has no damage setting filled in here: the damage is the player's essence
    // regeneration.
    EXPECT_FLOAT_EQ(shots[0]->_damage, w.player.essenceRegen());
    // Clears the first volley, so the two shots found after the second tick are new ones.
    for (game::Projectile* s : shots) s->gameObject()->SetActive(false);
    w.g.RunSeconds(1.0);
    EXPECT_EQ(w.Shots().size(), 2u);
}

TEST(Powers, ConsumingTakesOneUnitATickForItsHealthAsEssenceButNeverTheOverlord) {
    PowerWorld w;
    auto* p = w.Power<game::PowerSystem_ConsumeMinionForEssence>();
    p->Interval = 1.0f;
    p->ScanRadius = 3.0f;
    p->PercentageHealthToEssence = 0.5f;
    // The overlord is on this layer too, so the mask does not protect it; the power itself must
    // pass it over.
    p->TargetLayers = kPlayers;
    w.StartBattle();
    w.g.RunSeconds(1.1);
    EXPECT_TRUE(w.overlord()->IsUnitAlive());  // only the overlord in reach: nothing
    EXPECT_FLOAT_EQ(w.player.essence, 0.0f + w.player.essenceRegen() * 1.1f);
    // Taken after the first tick, so the gain below covers one tick and one second of
    // regeneration.
    const float before = w.player.essence;
    w.Spawn(w.minion, {1, -8});
    w.Spawn(w.minion, {-1, -8});
    w.g.RunSeconds(1.0);
    // Both minions are in reach and one remains, so a tick takes a single unit.
    EXPECT_EQ(LiveUnits(w, w.minion), 1);
    // The eaten minion has 30 health, and half of that is 15. The tolerance covers regeneration
    // that is added up frame by frame.
    EXPECT_NEAR(w.player.essence - before, 15.0f + w.player.essenceRegen() * 1.0f, 0.05f);
}

TEST(Powers, TheInfernalPortalOpensByLevelStepsOnASummon) {
    PowerWorld w;
    auto* p = w.Power<game::PowerSystem_InfernalPortal>();
    // With the default settings the chance is 1 plus one for every five full levels: 4 / 5 = 0
    // gives 1, 9 / 5 = 1 gives 2, and 100 / 5 = 20 gives 21.
    const std::pair<int, int> chances[] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {100, 21}};
    for (const auto& [level, chance] : chances) EXPECT_EQ(p->Chance(level), chance) << level;
    // A base of 100 percent makes the roll certain, so the test does not hang on luck.
    p->BaseSummonChance = 100;
    p->ScanRadius = 40.0f;
    p->ImpactDamage = 12.0f;
    p->SpawnDistanceFromTarget = 6.0f;
    p->TargetLayers = kEnemies;
    p->ProjectileTemplate = w.shot;
    w.StartBattle();
    game::SummoningCircle* circle = w.PlacedCircle();
    // The event is raised by hand, so the power is tested without waiting for the circle to finish
    // a summon.
    w.e.circles->OnCircleSummoned.Invoke(circle);
    EXPECT_TRUE(w.Shots().empty());  // no enemy
    game::Unit* enemy = w.Spawn(w.raider, {0, 8});
    w.e.circles->OnCircleSummoned.Invoke(circle);
    std::vector<game::Projectile*> shots = w.Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->_damage, 12.0f);
    EXPECT_NEAR((shots[0]->startPosition - enemy->position2D()).magnitude(), 6.0f, 1e-3f);
}

TEST(Powers, TheKillAllStrikesEveryEnemyOnTheFieldOnceAndPlaysOnlyWhenItFoundSome) {
    PowerWorld w;
    auto* p = w.Power<game::PowerSystem_KillAllEnemies>();
    p->TargetLayers = kEnemies;
    w.StartBattle();  // nobody on the field yet: nothing
    // The raiders arrive after the battle's own power has acted, so they are left for the one
    // chosen below.
    w.Spawn(w.raider, {0, 10});
    w.Spawn(w.raider, {-9, 20});
    game::Unit* mine = w.Spawn(w.minion, {0, 0});
    // Chosen as a mutation's power during the battle.
    engine::GameObject* carrier = w.customKind->gameObject();
    auto* kill = carrier->AddComponent<game::PowerSystem_KillAllEnemies>();
    kill->TargetLayers = kEnemies;
    // Choosing the mutation brings its power into play at once: the raiders are gone without a
    // frame being run.
    w.mm->SelectMutation(w.Make("doom", w.customKind));
    EXPECT_EQ(LiveUnits(w, w.raider), 0);
    EXPECT_TRUE(mine->IsUnitAlive());
}

TEST(Powers, TheFallenAreRaisedInTheOrderTheyFell) {
    PowerWorld w;
    gametest::UnitType second = w.Fighter("second", game::kPlayerLayer, MinionTags::Undead, 30.0f);
    auto* p = w.Power<game::PowerSystem_ReanimateMinionType>();
    p->ReanimateChancePerXLevel = 100;
    p->EveryXLevels = 10;
    p->MinionTagsToReanimate = MinionTags::Undead;
    // The chance grows by whole steps of ten levels: 9 / 10 = 0 steps gives 0, 10 / 10 = 1 step
    // gives 100.
    EXPECT_EQ(p->Threshold(9), 0);
    EXPECT_EQ(p->Threshold(10), 100);
    w.StartBattle(10);
    std::vector<const game::SO_Unit*> raised;
    // Records each player unit that spawns, ordinary spawns as well as raised ones, so the list is
    // cleared after the test's own spawns.
    w.g.factory->OnUnitSpawned_Player.AddListener([&](game::Unit* u) { raised.push_back(u->UnitData); });
    game::Unit* a = w.Spawn(w.minion, {1, 0});
    game::Unit* b = w.Spawn(second, {-1, 0});
    raised.clear();
    a->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);
    w.g.RunSeconds(0.2);
    b->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);
    w.g.RunSeconds(0.2);
    EXPECT_TRUE(raised.empty());
    w.g.RunSeconds(0.2);  // half a second after the first fell
    EXPECT_EQ(raised, (std::vector<const game::SO_Unit*>{w.minion.data.get()}));
    // The second fell 0.2 s after the first and is due at 0.7 s; this run ends at 0.9 s. Each of
    // the fallen has its own half second to wait.
    w.g.RunSeconds(0.3);
    EXPECT_EQ(raised, (std::vector<const game::SO_Unit*>{w.minion.data.get(), second.data.get()}));

    // Below level 10 nobody rises; a fall just before the battle's end is forgotten with it.
    w.player.level = 9;
    w.Spawn(w.minion, {0, 0})->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);
    w.player.level = 10;
    w.Spawn(w.minion, {0, 0})->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);
    raised.clear();
    auto* live = w.Live<game::PowerSystem_ReanimateMinionType>();
    ASSERT_NE(live, nullptr);
    // Only the second of the two falls is waiting. The level was 9 at the first, and raising it to
    // 10 afterwards did not bring that one in, so the chance is settled at the fall.
    EXPECT_EQ(live->waiting(), 1u);
    w.EndBattle();
    // Longer than the half second a fallen minion waits, so one that was still remembered would
    // have risen by now.
    w.g.RunSeconds(1.0);
    EXPECT_TRUE(raised.empty());
}

TEST(Powers, ACircleIsActivatedEveryFewSecondsOnItsOwnTimer) {
    PowerWorld w;
    auto* p = w.Power<game::PowerSystem_ActivateCircle>();
    // Equal bounds leave nothing to chance: the wait is exactly 2 s.
    p->MinInterval = 2;
    p->MaxInterval = 2;
    w.StartBattle();
    w.e.zombieCircle().StatsLeveledList = {economytest::Band(30)};  // it would not summon on its own
    game::SummoningCircle* c = w.PlacedCircle();
    int summons = 0;
    w.player.OnSummon.AddListener([&](const std::vector<game::Unit*>&) { ++summons; });
    w.g.RunSeconds(1.5);
    EXPECT_EQ(summons, 0);
    // The clock stands at 3.1 s afterwards, before the second activation at 4 s, so the count must
    // be exactly one.
    w.g.RunSeconds(1.6);  // the activation at 2 s, completed at the circle's next tick
    EXPECT_EQ(summons, 1);
    EXPECT_NE(c, nullptr);
}

TEST(Powers, ListenersStopWithTheBattlesEnd) {
    PowerWorld w;
    auto* healer = w.Power<game::PowerSystem_NecromancerHealOnMinionTypeSpawn>();
    healer->HealAmount = 10.0f;
    healer->MinionTagsThatHeal = MinionTags::Undead;
    // Others may listen to the same event, so the test compares with the count before the battle
    // and not with zero.
    const size_t listeners = w.g.factory->OnUnitSpawned_Player.listenerCount();
    w.StartBattle();
    EXPECT_EQ(w.g.factory->OnUnitSpawned_Player.listenerCount(), listeners + 1);
    w.EndBattle();
    // The power leaves the event as it is freed, which needs this frame. A listener that stayed
    // would be called for a power that no longer exists.
    w.g.Frame();
    EXPECT_EQ(w.Live<game::PowerSystem_NecromancerHealOnMinionTypeSpawn>(), nullptr);
    EXPECT_EQ(w.g.factory->OnUnitSpawned_Player.listenerCount(), listeners);
}

TEST(Powers, AMinionThatFallsInTheBattleLeavesItsStatue) {
    PowerWorld w;
    auto* statueTemplate = w.g.library.CreateGameObject("Statue")->AddComponent<game::PetrifyUnit>();
    statueTemplate->TriggerActionDelay = 60.0f;
    auto* p = w.Power<game::PowerSystem_PetrifyMinion>();
    p->Key = "statue";
    p->PetrifyTemplate = statueTemplate;
    w.StartBattle();
    // The template is a PetrifyUnit as well, so it is left out by its address and only its copies
    // on the field are counted.
    auto statues = [&] {
        int n = 0;
        for (game::PetrifyUnit* u : w.g.world.scene().FindObjectsOfType<game::PetrifyUnit>()) {
            n += u != statueTemplate && u->gameObject()->activeInHierarchy() ? 1 : 0;
        }
        return n;
    };
    game::Unit* fallen = w.Spawn(w.minion, {2, 1});
    fallen->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);
    ASSERT_EQ(statues(), 1);
    for (game::PetrifyUnit* u : w.g.world.scene().FindObjectsOfType<game::PetrifyUnit>()) {
        if (u == statueTemplate) continue;
        // The statue still points to the minion that fell, and takes its key from the power and
        // its place from the spot of the fall.
        EXPECT_EQ(u->owningUnit.get(), fallen);
        EXPECT_EQ(u->key, "statue");
        EXPECT_NEAR(u->transform()->position().x, 2.0f, 1e-4f);
    }
    w.Spawn(w.raider, {0, 9})->Health->Damage(nullptr, 1e6f, game::DamageTypes::True);  // an enemy: none
    EXPECT_EQ(statues(), 1);
    w.EndBattle();
    EXPECT_EQ(statues(), 0);  // the battle's end clears the field
}
