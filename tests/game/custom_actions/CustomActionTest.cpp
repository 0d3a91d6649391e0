/*
 * Fires custom actions in a small combat world and reads the results off the units, the scene and
 * the pool. A test makes an action, sets its fields, spawns an owner and the units it should or
 * should not reach, and calls CustomActionSystem::Fire. Results are checked as soon as that call
 * returns, except for the barrage, whose later shots need cw.Run to pass time. The unit types
 * belong to the fixture and are tuned before units are spawned from them. The table-driven tests
 * switch off the units they placed after each case, so that these play no part in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/custom_actions/CA_Barrage.h"
#include "game/custom_actions/CA_DealDamage_SingleTarget.h"
#include "game/custom_actions/CA_Explode.h"
#include "game/custom_actions/CA_Explode_HealthDamage.h"
#include "game/custom_actions/CA_HealArea.h"
#include "game/custom_actions/CA_KillSelf.h"
#include "game/custom_actions/CA_ModifyUnitStats.h"
#include "game/custom_actions/CA_SpawnProjectile.h"
#include "game/custom_actions/CA_SummonMinion.h"
#include "game/factory/VFX.h"
#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::CustomActionSystem;
using game::DamageTypes;
using game::Unit;
using engine::Vector2;

namespace {

// cw has to be declared first, because the initialisers of mage and dummy call into it.
struct CustomActionTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& mage = cw.Type("mage", game::kPlayerLayer, AttackKind::Instant, false);
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    const engine::LayerMask enemies = engine::LayerMask::Of({game::kEnemyLayer});

    // The expected numbers below are worked out from these values, so a change here shifts them:
    // an attack of 10, an owner's health of 50 and a victim's health of 1000.
    void SetUp() override {
        mage.Damage = 10;
        mage.Health = 50;
        dummy.Health = 1000;
    }
    // Valid only for units that started with 1000 health, as dummy does. An unhurt mage with its
    // 50 would read as having lost 950.
    float Lost(const Unit* u) const { return 1000 - u->Health->GetHP(); }
    game::VFX* MakeVFX(const std::string& key) { return cw.Make<game::VFX>(key); }
};

TEST_F(CustomActionTest, AnActionReturnsToTheGenericPoolAndTheNextFiringReusesIt) {
    auto* blast = cw.Make<game::CA_Explode>("blast");
    blast->TargetLayers = enemies;
    Unit* owner = cw.Spawn(mage, {0, 0});
    CustomActionSystem* first = CustomActionSystem::Fire(blast, {0, 0}, owner);
    ASSERT_NE(first, nullptr);
    // The action has already finished when Fire returns: its object is switched off and waits in
    // the pool, yet the returned pointer can still be compared with the next one.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(cw.factory->PooledGenericCount("blast"), 1u);
    EXPECT_EQ(CustomActionSystem::Fire(blast, {3, 3}, nullptr), first);  // without an owner it only completes
    EXPECT_EQ(CustomActionSystem::Fire(nullptr, {0, 0}, owner), nullptr);
}

TEST_F(CustomActionTest, ABlastCentresOnTheOwnersTargetWhenAskedAndHasOneAndHitsWithinItsRadius) {
    struct Case {
        game::ExtraTargetSearchType location;
        bool ownerHasTarget;
        Vector2 wantCentre;
    };
    // Only the second case both asks for the target and has one, so only there does the blast move
    // to (6, 6). Asking without a target falls back to the origin.
    const std::vector<Case> cases = {
        {game::ExtraTargetSearchType::Caster, true, {0, 0}},
        {game::ExtraTargetSearchType::Target, true, {6, 6}},
        {game::ExtraTargetSearchType::Target, false, {0, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The number makes the key differ from case to case, so a blast pooled by an earlier case
        // is not picked up here. It advances only at the ring, which gives both the same number.
        auto* blast = cw.Make<game::CA_Explode>("blast" + std::to_string(n));
        blast->TargetLayers = enemies;
        blast->ExplodeRadius = 2;
        blast->DamageModifier = 1.5f;
        blast->ExplodeLocation = c.location;
        game::VFX* ring = MakeVFX("ring" + std::to_string(n++));
        blast->ExplodeVFX = ring;
        Unit* owner = cw.Spawn(mage, {0, 0});
        // With a radius of 2 around the expected centre, near at 1.8 is inside and far at 2.9 is
        // outside. When the blast stays at the origin, the unit at (6, 6) is out of reach as well.
        Unit* near = cw.Spawn(dummy, {c.wantCentre.x, c.wantCentre.y + 1.8f});
        Unit* far = cw.Spawn(dummy, {c.wantCentre.x + 2.9f, c.wantCentre.y});
        Unit* aimed = cw.Spawn(dummy, {6, 6});
        if (c.ownerHasTarget) owner->SetTarget(aimed);
        CustomActionSystem::Fire(blast, {0, 0}, owner);
        // An attack of 10 times the modifier 1.5 makes 15.
        EXPECT_FLOAT_EQ(Lost(near), 15);
        EXPECT_FLOAT_EQ(Lost(far), 0);
        auto rings = cw.world.scene().FindObjectsOfType<game::VFX>();
        ASSERT_FALSE(rings.empty());
        EXPECT_EQ(rings.back()->transform()->position(), (engine::Vector3{c.wantCentre.x, c.wantCentre.y, 0}));
        EXPECT_FLOAT_EQ(rings.back()->transform()->localScale().x, 1.0f);  // no area bonus without mutations
        // Left on, these units could be hit by the next blast and the old ring could be found
        // among the next case's rings.
        for (Unit* u : {owner, near, far, aimed}) u->gameObject()->SetActive(false);
        for (game::VFX* v : rings) v->gameObject()->SetActive(false);
    }
}

TEST_F(CustomActionTest, BlastDamageComesFromTheOwnersAttackItsHealthOrAFlatOverwrite) {
    struct Case {
        bool health;
        bool flat;
        float want;
    };
    int n = 0;
    // With a modifier of 2 the owner's attack of 10 gives 20 and its health of 50 gives 100. The
    // flat 7 is dealt as it is in both kinds of blast, without the modifier.
    for (const Case& c : std::vector<Case>{{false, false, 20}, {true, false, 100}, {false, true, 7}, {true, true, 7}}) {
        // Only the chosen branch runs, so n advances once per case.
        game::CA_Explode* blast = c.health ? cw.Make<game::CA_Explode_HealthDamage>("hb" + std::to_string(n++))
                                           : cw.Make<game::CA_Explode>("b" + std::to_string(n++));
        blast->TargetLayers = enemies;
        blast->DamageModifier = 2;
        blast->FlatDamageOvewrite = c.flat;
        // Set in every case, but it counts only with the flat switch on: the first case still
        // expects 20.
        blast->Damage = 7;
        Unit* owner = cw.Spawn(mage, {0, 0});
        Unit* victim = cw.Spawn(dummy, {0.5f, 0});
        CustomActionSystem::Fire(blast, {0, 0}, owner);
        // The two flags are printed on failure, so "10" names the health blast without the flat
        // damage.
        EXPECT_FLOAT_EQ(Lost(victim), c.want) << c.health << c.flat;
        owner->gameObject()->SetActive(false);
        victim->gameObject()->SetActive(false);
    }
}

TEST_F(CustomActionTest, ABarrageSkipsTheFallenWithoutWaitingOrReplacingThem) {
    // A second life and a revive time of 5 seconds keep the killed unit in its grave for the whole
    // test, which runs 0.72 seconds in all.
    dummy.Life = 2;
    dummy.ReviveTime = 5;
    dummy.ReviveTemplate = cw.MakeGrave("grave");
    game::Projectile* missile = cw.MakeProjectile("missile");
    missile->Speed = 0.01f;  // stays put: each shot is counted by its launch
    auto* barrage = cw.Make<game::CA_Barrage>("barrage");
    barrage->ProjectileTemplate = missile;
    barrage->TargetLayers = enemies;
    // Four units stand within the search radius, but only three places are given out. The fallen
    // one uses up a place, which leaves two shots.
    barrage->MaxTargets = 3;
    barrage->BarrageInterval = 0.2f;
    barrage->BarrageSearchRadius = 4;
    Unit* owner = cw.Spawn(mage, {0, 0});
    std::vector<Unit*> found = {cw.Spawn(dummy, {1, 0}), cw.Spawn(dummy, {0, 1}), cw.Spawn(dummy, {-1, 0}),
                                cw.Spawn(dummy, {0, -1})};
    found[1]->Health->Damage(nullptr, 5000, DamageTypes::True);  // in its grave
    std::vector<double> launchedAt;
    // Counts the missiles still alive. None arrives during the test, so this equals the number
    // launched so far.
    auto count = [&] {
        size_t flying = 0;
        for (game::Projectile* p : cw.world.scene().FindObjectsOfType<game::Projectile>()) flying += p->_isAlive ? 1 : 0;
        return flying;
    };
    CustomActionSystem* action = CustomActionSystem::Fire(barrage, {0, 0}, owner);
    // The first shot leaves within Fire itself, before an interval has passed.
    EXPECT_EQ(count(), 1u);
    EXPECT_TRUE(action->gameObject()->activeSelf());
    cw.Run(0.1f);
    EXPECT_EQ(count(), 1u);
    // This brings the time to 0.22 seconds, just past one interval of 0.2. If the fallen unit cost
    // an interval of its own, the second missile would come only after 0.4.
    cw.Run(0.12f);
    EXPECT_EQ(count(), 2u);  // the third found, one interval after the first
    cw.Run(0.5f);
    EXPECT_EQ(count(), 2u);  // the fourth is beyond MaxTargets
    // Unlike the instant actions, a barrage stays switched on while it has shots to come and is
    // switched off once it is through.
    EXPECT_FALSE(action->gameObject()->activeSelf());
}

TEST_F(CustomActionTest, HealingInAnAreaUsesTheOwnersNumbersUnlessOverwritten) {
    struct Case {
        float radiusOverwrite, amountOverwrite;
        float wantNear, wantMid;  // health back at 1 and at 2.5 away
    };
    mage.AttackArea = 1.5f;
    int n = 0;
    // A value of -1 means no overwrite, leaving the radius at the owner's AttackArea of 1.5 and
    // the amount at its Damage of 10. The radius of 0.05 counts as an overwrite although it is
    // tiny: falling back to 1.5 would have healed the near unit by 4.
    for (const Case& c : std::vector<Case>{{-1, -1, 10, 0}, {3, -1, 10, 10}, {-1, 25, 25, 0}, {0.05f, 4, 0, 0}}) {
        auto* heal = cw.Make<game::CA_HealArea>("heal" + std::to_string(n++));
        // The mask decides who is healed, so the player's mage can heal units on the enemy layer.
        heal->LayersToHeal = enemies;
        heal->HealRadiusOverwrite = c.radiusOverwrite;
        heal->HealAmountOverwrite = c.amountOverwrite;
        Unit* owner = cw.Spawn(mage, {0, 0});
        Unit* near = cw.Spawn(dummy, {0, 1});
        Unit* mid = cw.Spawn(dummy, {0, 2.5f});
        // Losing 500 of 1000 leaves room for the largest heal of 25, so the maximum does not cut
        // it short.
        for (Unit* u : {near, mid}) u->Health->Damage(nullptr, 500, DamageTypes::True);
        CustomActionSystem::Fire(heal, {0, 0}, owner);
        // n was already advanced when the key was made, so a failure in the first case prints 1.
        EXPECT_FLOAT_EQ(near->Health->GetHP() - 500, c.wantNear) << n;
        EXPECT_FLOAT_EQ(mid->Health->GetHP() - 500, c.wantMid) << n;
        for (Unit* u : {owner, near, mid}) u->gameObject()->SetActive(false);
    }
}

TEST_F(CustomActionTest, ASummonRaisesBetweenItsMinimumAndMaximumAndAMaximumBelowTheMinimumIsRaised) {
    struct Case {
        int min, max;
        int low, high;
    };
    int n = 0;
    // A maximum of 1 below a minimum of 2 is raised to 2, so exactly two appear. Zero for both
    // raises nobody.
    for (const Case& c : std::vector<Case>{{2, 1, 2, 2}, {1, 3, 1, 3}, {0, 0, 0, 0}}) {
        auto* summon = cw.Make<game::CA_SummonMinion>("summon" + std::to_string(n++));
        summon->UnitToSpawn = &mage;
        summon->SummonAmountMin = c.min;
        summon->SummonAmountMax = c.max;
        // The action is fired at the origin while the caster stands at (3, 3), so the distance
        // check below fails if the firing point is used instead.
        summon->SpawnAtCaster = true;
        summon->SpawnPointOffsetRadius = 0.5f;
        Unit* owner = cw.Spawn(dummy, {3, 3});
        std::vector<int> counts;
        for (int round = 0; round < 12; ++round) {
            int raised = 0;
            cw.factory->OnUnitSpawned_Player.AddListener([&](Unit* u) {
                ++raised;
                // The limit of 0.75 lies above the offset radius of 0.5 and would even cover 0.5
                // along both axes, about 0.71.
                EXPECT_LE(engine::Vector2::Distance(u->position2D(), {3, 3}), 0.75f);
            });
            CustomActionSystem::Fire(summon, {0, 0}, owner);
            // The listener refers to this round's raised, which is gone when the round ends, so it
            // must be removed before then.
            cw.factory->OnUnitSpawned_Player.RemoveAllListeners();
            EXPECT_GE(raised, c.low);
            EXPECT_LE(raised, c.high);
            counts.push_back(raised);
        }
        // Only the case from 1 to 3 leaves a choice. At least one of its twelve rounds has to
        // reach 3, which shows that the maximum itself can be drawn.
        if (c.high > c.low) {
            EXPECT_NE(std::count(counts.begin(), counts.end(), c.high), 0);
        }
        owner->gameObject()->SetActive(false);
    }
}

TEST_F(CustomActionTest, KillingItselfWithALifeLeftSendsTheOwnerToItsGrave) {
    mage.Life = 2;
    mage.ReviveTemplate = cw.MakeGrave("grave");
    auto* kill = cw.Make<game::CA_KillSelf>("kill");
    Unit* owner = cw.Spawn(mage, {0, 0});
    CustomActionSystem::Fire(kill, {0, 0}, owner);
    EXPECT_EQ(owner->state, Unit::UnitState::Reviving);
    EXPECT_TRUE(owner->Health->GetIsAlive());
    // No time passes between the two firings, so the owner is still reviving. Its life count stays
    // at the 1 left by the first kill.
    CustomActionSystem::Fire(kill, {0, 0}, owner);  // hits in the grave are dropped
    EXPECT_EQ(owner->Health->GetLife(), 1);
}

TEST_F(CustomActionTest, ChangedNumbersLastTheLifeAndTheNextSpawnRestoresAllButLifeSteal) {
    auto* boost = cw.Make<game::CA_ModifyUnitStats>("boost");
    boost->ScaleMod_Flat = 0.5f;
    // Percentages are fractions added to the whole: 1 doubles the speed from 1 to 2, 0.5 turns 10
    // damage into 15, and -0.5 halves the cooldown. Flat values are simply added.
    boost->MovementSpeedMod_Percentage = 1;
    boost->CheckForEnemyIntervalOverwrite = 0.5f;
    boost->HealthMod_Percentage = 1;
    boost->LifeMod_Flat = 2;
    boost->DamageMod_Percentage = 0.5f;
    boost->AttackCooldownMod_Percentage = -0.5f;
    boost->AttackRangeMod_Flat = 1;
    boost->LifeStealMod_Flat = 0.25f;
    Unit* u = cw.Spawn(mage, {0, 0});
    CustomActionSystem::Fire(boost, {0, 0}, u);
    EXPECT_FLOAT_EQ(u->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 2);
    EXPECT_FLOAT_EQ(u->checkForEnemiesInterval, 0.5f);
    EXPECT_FLOAT_EQ(u->Health->GetMaxHP(), 100);
    // Current health follows the raised maximum, so the unit stands at a full 100 and not at its
    // former 50.
    EXPECT_FLOAT_EQ(u->Health->GetHP(), 100);
    EXPECT_EQ(u->Health->GetLife(), 3);
    EXPECT_FLOAT_EQ(u->AttackStyle->damage, 15);
    EXPECT_FLOAT_EQ(u->AttackStyle->attackCooldown, 0.5f);
    EXPECT_FLOAT_EQ(u->AttackStyle->attackRange, 2);
    EXPECT_FLOAT_EQ(u->AttackStyle->lifeSteal, 0.25f);

    auto* override = cw.Make<game::CA_ModifyUnitStats>("override");
    override->MaxHealthOverride_Flat = 30;
    override->HealthMod_Percentage = 5;  // ignored beside the override
    CustomActionSystem::Fire(override, {0, 0}, u);
    EXPECT_FLOAT_EQ(u->Health->GetMaxHP(), 30);

    u->gameObject()->SetActive(false);
    // The same object must come back from the pool. A newly made unit would have the plain numbers
    // anyway and prove nothing about restoring them.
    ASSERT_EQ(cw.Spawn(mage, {0, 0}), u);
    EXPECT_FLOAT_EQ(u->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(u->Health->GetMaxHP(), 50);
    EXPECT_FLOAT_EQ(u->AttackStyle->damage, 10);
    // Life steal is carried over from the previous life, while scale, maximum health and damage
    // are back at the type's values.
    EXPECT_FLOAT_EQ(u->AttackStyle->lifeSteal, 0.25f);
}

TEST_F(CustomActionTest, ASingleStrikeNeedsALivingOwnerAndTarget) {
    auto* strike = cw.Make<game::CA_DealDamage_SingleTarget>("strike");
    strike->DamageMod_UsingHealth = 0.5f;  // 25 of the owner's 50
    strike->DamageMod_UsingDamage = 2;     // 20 of its 10
    Unit* owner = cw.Spawn(mage, {0, 0});
    Unit* target = cw.Spawn(dummy, {0, 2});
    CustomActionSystem::Fire(strike, {0, 0}, owner);
    EXPECT_FLOAT_EQ(Lost(target), 0);  // no target yet
    owner->SetTarget(target);
    CustomActionSystem::Fire(strike, {0, 0}, owner);
    // The two shares are added: 50 times 0.5 is 25, 10 times 2 is 20, together 45.
    EXPECT_FLOAT_EQ(Lost(target), 45);
}

TEST_F(CustomActionTest, ALaunchPicksAnyUnitInReachAndShowsItsEffectEitherWay) {
    game::Projectile* shot = cw.MakeProjectile("shot");
    shot->Speed = 0.01f;
    auto* launch = cw.Make<game::CA_SpawnProjectile>("launch");
    launch->ProjectileTemplate = shot;
    launch->TargetLayers = enemies;
    launch->ScanRadius = 3;
    launch->ProjectileDamage = 4;
    launch->LaunchProjectileVFX = MakeVFX("flash");
    // The owner stands 8 units from the firing point, far outside the scan radius of 3. The units
    // placed later are 1 away from the firing point, so reach is measured from there and not from
    // the owner.
    Unit* owner = cw.Spawn(mage, {0, -8});
    CustomActionSystem::Fire(launch, {0, 0}, owner);  // nobody in reach
    EXPECT_TRUE(cw.world.scene().FindObjectsOfType<game::Projectile>().empty());
    // The effect shows although nothing was launched. A count of one also means that the prototype
    // is not found in the scene, only the spawned copy.
    EXPECT_EQ(cw.world.scene().FindObjectsOfType<game::VFX>().size(), 1u);
    std::vector<Unit*> in = {cw.Spawn(dummy, {1, 0}), cw.Spawn(dummy, {-1, 0}), cw.Spawn(dummy, {0, 1})};
    std::vector<int> picked(3, 0);
    // The target is picked at random, so many launches are needed before each of the three can be
    // expected to have been picked.
    for (int i = 0; i < 60; ++i) {
        CustomActionSystem::Fire(launch, {0, 0}, owner);
        for (game::Projectile* p : cw.world.scene().FindObjectsOfType<game::Projectile>()) {
            if (!p->_isAlive) continue;
            EXPECT_EQ(p->GetOwner(), owner);
            EXPECT_FLOAT_EQ(p->_damage, 4);
            for (int k = 0; k < 3; ++k) picked[k] += p->_target.get() == in[k] ? 1 : 0;
            // Ends the missile at once, so the next launch finds only its own alive and no pick is
            // counted twice.
            p->DestroyProjectile();
        }
    }
    for (int k = 0; k < 3; ++k) EXPECT_GT(picked[k], 0) << k;  // the last found is eligible too
}

}  // namespace
