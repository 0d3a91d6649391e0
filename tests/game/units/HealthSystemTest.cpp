/*
 * Exercises a unit's health through its public calls: damage, healing, changes of the maximum,
 * revival and forced death. Each test adjusts a unit type, spawns from it and then watches hit
 * points, state and events. Final deaths are also followed into the factory's pool, because a unit
 * must go back there once and come out fit for use. Type values such as Life and ReviveTemplate
 * are set before the spawn that is meant to use them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::DamageTypes;
using game::Unit;

namespace {

struct HealthTest : ::testing::Test {
    CombatWorld cw;
    // Both are references into the combat world, so cw has to be declared first: the initialisers
    // already call it.
    game::SO_Unit& zombie = cw.Type("zombie", game::kPlayerLayer);
    game::SO_Unit& knight = cw.Type("knight", game::kEnemyLayer, AttackKind::Instant, false);

    void SetUp() override {
        zombie.Health = 100;
        zombie.ReviveTime = 1.0f;
    }
};

// Three lives mean two revivals and one final death. OnDeath, the attacker's kill count and the
// return to the pool belong to the final one alone.
TEST_F(HealthTest, LivesWithGraveReviveTwiceThenTheThirdDeathIsFinalAndCredited) {
    zombie.Life = 3;
    zombie.ReviveTemplate = cw.MakeGrave("grave");
    Unit* z = cw.Spawn(zombie, {0, 0});
    Unit* k = cw.Spawn(knight, {8, 8});
    ASSERT_EQ(z->Health->GetLife(), 3);

    int revivals = 0, deaths = 0;
    z->Health->OnRevived.AddListener([&] { ++revivals; });
    z->Health->OnDeath.AddListener([&] { ++deaths; });
    for (int round = 0; round < 2; ++round) {
        // True damage ignores armour, and 1000 is far more than the 100 hit points, so one hit
        // ends a life.
        z->Health->Damage(k, 1000, DamageTypes::True);
        EXPECT_EQ(z->state, Unit::UnitState::Reviving);
        EXPECT_TRUE(z->gameObject()->activeSelf());
        // Hits during the wait are dropped.
        float hp = z->Health->GetHP();
        z->Health->Damage(k, 5, DamageTypes::True);
        EXPECT_EQ(z->Health->GetHP(), hp);
        // Slightly more than the ReviveTime of 1 s, so the revival is over whichever step it falls
        // on.
        cw.Run(1.1f);
        EXPECT_EQ(z->Health->GetHP(), 100);
        EXPECT_TRUE(z->IsUnitAlive());
        EXPECT_EQ(z->destinationSetter()->target.get(), z->ForwardTarget.get());  // walks forward again
    }
    EXPECT_EQ(revivals, 2);
    // Two lives were taken by now, yet nothing is credited while the unit can still come back.
    EXPECT_EQ(k->killCounter, 0);
    z->Health->Damage(k, 1000, DamageTypes::True);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(z->Health->GetIsAlive());
    EXPECT_EQ(z->state, Unit::UnitState::Dead);
    EXPECT_FALSE(z->gameObject()->activeSelf());
    EXPECT_EQ(k->killCounter, 1);
    EXPECT_EQ(cw.factory->PooledUnitCount("zombie"), 1u);
}

// The type asks for three lives, but without a ReviveTemplate the count is cut to one, so the
// first lethal hit is final.
TEST_F(HealthTest, WithoutAGraveEveryUnitHasOneLife) {
    zombie.Life = 3;
    Unit* z = cw.Spawn(zombie, {0, 0});
    EXPECT_EQ(z->Health->GetLife(), 1);
    z->Health->Damage(nullptr, 1000, DamageTypes::True);
    EXPECT_EQ(z->state, Unit::UnitState::Dead);
}

TEST_F(HealthTest, ArmourReducesEveryKindButTrueWithAFloorOfOne) {
    struct Case {
        float armor, damage;
        DamageTypes type;
        float taken;
    };
    // Armour is subtracted and the result raised to at least 1: 10 - 2 = 8, while 3 - 5 = -2
    // becomes 1. The floor also lifts a hit of 0.5 with no armour to 1. True damage skips both
    // steps and stays at 0.5.
    const std::vector<Case> cases = {
        {5, 3, DamageTypes::Normal, 1},   {5, 3, DamageTypes::True, 3},    {5, 3, DamageTypes::Reflect, 1},
        {2, 10, DamageTypes::Special, 8}, {2, 10, DamageTypes::BuffDebuff, 8}, {0, 0.5f, DamageTypes::Normal, 1},
        {0, 0.5f, DamageTypes::True, 0.5f},
    };
    for (const Case& c : cases) {
        Unit* z = cw.Spawn(zombie, {0, 0});
        z->Health->armor = c.armor;
        // No hit can report -1, so a listener that was not called is told apart from one that got
        // a small amount.
        float seen = -1;
        z->Health->OnDamageTaken.AddListener([&](Unit*, float d, DamageTypes) { seen = d; });
        z->Health->Damage(nullptr, c.damage, c.type);
        EXPECT_FLOAT_EQ(100 - z->Health->GetHP(), c.taken) << "armor " << c.armor << " damage " << c.damage;
        EXPECT_FLOAT_EQ(seen, c.taken);
        // The listener refers to this round's local variable, and the switched-off unit may be
        // handed out again by the next Spawn. Left in place, it would write to a variable that is
        // gone.
        z->Health->OnDamageTaken.RemoveAllListeners();
        z->gameObject()->SetActive(false);
    }
}

TEST_F(HealthTest, HealIsCappedButReportsTheAmountAskedFor) {
    Unit* z = cw.Spawn(zombie, {0, 0});
    z->Health->Damage(nullptr, 10, DamageTypes::True);
    float reported = 0;
    z->Health->OnHeal.AddListener([&](float a) { reported = a; });
    // From 90 hit points only 10 can be restored, but listeners are told 50.
    z->Health->Heal(50);
    EXPECT_EQ(z->Health->GetHP(), 100);
    EXPECT_EQ(reported, 50);
}

TEST_F(HealthTest, MaximumHealthNeverFallsBelowOne) {
    Unit* z = cw.Spawn(zombie, {0, 0});
    float reported = 0;
    z->Health->OnMaxHealthChanged.AddListener([&](float m) { reported = m; });
    // 100 - 200 would be -100; the maximum stops at 1 and pulls the current health down with it.
    // The event reports the clamped value.
    z->Health->ModifyMaxHP(-200, false);
    EXPECT_EQ(z->Health->GetMaxHP(), 1);
    EXPECT_EQ(z->Health->GetHP(), 1);
    EXPECT_EQ(reported, 1);
    // The maximum grows from 1 to 50, but with false the current health stays at 1.
    z->Health->ModifyMaxHP(49, false);
    EXPECT_EQ(z->Health->GetHP(), 1);
    // A change of 0 with true leaves the maximum alone and fills the current health up to it.
    z->Health->ModifyMaxHP(0, true);
    EXPECT_EQ(z->Health->GetHP(), 50);
}

TEST_F(HealthTest, HitsAfterFinalDeathOrWhileInvulnerableChangeNothing) {
    Unit* z = cw.Spawn(zombie, {0, 0});
    int events = 0;
    z->Health->OnDamageTaken.AddListener([&](Unit*, float, DamageTypes) { ++events; });
    z->Health->SetInvulnerable(true);
    z->Health->Damage(nullptr, 50, DamageTypes::True);
    EXPECT_EQ(z->Health->GetHP(), 100);
    z->Health->SetInvulnerable(false);
    z->Health->Damage(nullptr, 500, DamageTypes::True);
    // Only the lethal hit was reported: the one taken while invulnerable raised no event, besides
    // doing no damage.
    EXPECT_EQ(events, 1);
    z->Health->Damage(nullptr, 5, DamageTypes::True);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(z->Health->GetHP(), 0);
}

// The unit has a life left and is waiting in its grave when it is killed. The revival has to be
// dropped, the grave hidden and the unit pooled with its visual restored, or the next spawn would
// be invisible.
TEST_F(HealthTest, ForceKillDuringARevivalEndsItAndLeavesTheBodyVisibleForTheNextSpawn) {
    zombie.Life = 2;
    zombie.ReviveTemplate = cw.MakeGrave("grave");
    Unit* z = cw.Spawn(zombie, {0, 0});
    z->Health->Damage(nullptr, 1000, DamageTypes::True);
    ASSERT_TRUE(z->Health->isReviving);
    engine::GameObject* grave = z->Health->lastCreatedGrave.get();
    ASSERT_NE(grave, nullptr);
    EXPECT_TRUE(grave->activeSelf());
    EXPECT_FALSE(z->ObjToFlip->gameObject()->activeSelf());
    z->Health->ForceKill();
    EXPECT_FALSE(grave->activeSelf());
    EXPECT_EQ(z->state, Unit::UnitState::Dead);
    Unit* again = cw.Spawn(zombie, {1, 1});
    // The pool gives back the very same object, so the checks below are about leftovers of its
    // earlier life.
    EXPECT_EQ(again, z);
    EXPECT_TRUE(again->ObjToFlip->gameObject()->activeSelf());
    EXPECT_EQ(again->Health->GetHP(), 100);
}

// OnDamageTaken is raised once the hit points are already at 0, so a listener can finish the unit
// from inside Damage. Damage must then notice that the death has been dealt with; otherwise there
// would be two OnDeath events and the unit could enter the pool twice.
TEST_F(HealthTest, AListenerThatSettlesTheKillingHitItselfLeavesOneDeath) {
    Unit* z = cw.Spawn(zombie, {0, 0});
    int deaths = 0;
    z->Health->OnDeath.AddListener([&] { ++deaths; });
    z->Health->OnDamageTaken.AddListener([&](Unit*, float, DamageTypes) {
        if (z->Health->GetHP() <= 0) z->Health->ForceKill();  // an ability finishing the unit off
    });
    z->Health->Damage(nullptr, 1000, DamageTypes::True);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(cw.factory->PooledUnitCount("zombie"), 1u);
}

}  // namespace
