/*
 * Covers single units: their spawn values, whom they turn on when hit, how they fight and face a
 * target, and the lookups on their data. Most tests spawn units at chosen distances in a
 * CombatWorld, cause one event and read the target and state afterwards. A unit's search timer
 * counts up to its interval, so tests set or rely on that timer to decide when it may look for
 * enemies by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/SO_MinionUpgrade.h"
#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::DamageTypes;
using game::Unit;

namespace {

TEST(UnitSpawn, SearchIntervalFollowsSpeedWithinTenthAndThreeSeconds) {
    struct Case {
        float speed, interval;
    };
    // The interval is 3 divided by the speed, kept between 0.1 and 3: speed 2 gives 1.5, speed 0.5
    // would give 6 and is cut to 3, and speed 60 would give 0.05 and is raised to 0.1.
    for (const Case& c : std::vector<Case>{{0.5f, 3.0f}, {1.0f, 3.0f}, {2.0f, 1.5f}, {60.0f, 0.1f}}) {
        CombatWorld cw;
        game::SO_Unit& t = cw.Type("walker", game::kPlayerLayer);
        t.MoveSpeed = c.speed;
        Unit* u = cw.Spawn(t, {0, 0});
        EXPECT_FLOAT_EQ(u->checkForEnemiesInterval, c.interval) << "speed " << c.speed;
        // The timer starts within the last second before it is full, so a new unit searches soon
        // after it appears. For an interval of 1.5 that is between 0.5 and 1.5; for 0.1 the lower
        // bound is 0.
        EXPECT_GE(u->timer_CheckForEnemies, std::max(c.interval - 1.0f, 0.0f));
        EXPECT_LE(u->timer_CheckForEnemies, c.interval);
        EXPECT_EQ(u->state, Unit::UnitState::MovingForward);
        EXPECT_EQ(u->pathAgent()->maxSpeed, c.speed);
    }
}

TEST(UnitSpawn, MoveSpeedModifierNeverGoesBelowATenth) {
    CombatWorld cw;
    Unit* u = cw.Spawn(cw.Type("walker", game::kPlayerLayer), {0, 0});
    u->ModifyMoveSpeed(0, -0.95f);
    EXPECT_FLOAT_EQ(u->moveSpeed, 0.1f);
    // The path agent keeps its own maximum speed, so the clamped value has to reach it as well.
    EXPECT_FLOAT_EQ(u->pathAgent()->maxSpeed, 0.1f);
}

// Retaliation: who a unit turns on when something hurts it.
struct RetaliationTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& minion = cw.Type("minion", game::kPlayerLayer, AttackKind::Instant, false);
    game::SO_Unit& enemy = cw.Type("enemy", game::kEnemyLayer, AttackKind::Instant, false);
    Unit* self = nullptr;
    Unit* current = nullptr;

    void SetUp() override {
        minion.Health = 1000;
        // An AI unit that does not search by itself during the test (the timer is far off).
        game::SO_Unit& hunter = cw.Type("hunter", game::kPlayerLayer);
        hunter.Health = 1000;
        self = cw.Spawn(hunter, {0, 0});
        // The current target stands 4 units away; the tests place their attackers nearer, farther
        // or at exactly that distance.
        current = cw.Spawn(enemy, {0, 4});
        self->SetTarget(current);
    }
};

// The attacker at distance 6 is ignored and the one at distance 4 wins, although the current
// target is also at 4. The comparison therefore includes equality.
TEST_F(RetaliationTest, AnAttackerAsNearAsTheTargetReplacesItAFartherOneDoesNot) {
    Unit* tie = cw.Spawn(enemy, {4, 0});
    Unit* far = cw.Spawn(enemy, {0, -6});
    self->Health->Damage(far, 1, DamageTypes::Normal);
    EXPECT_EQ(self->target.get(), current);
    self->Health->Damage(tie, 1, DamageTypes::Normal);
    EXPECT_EQ(self->target.get(), tie);
    EXPECT_EQ(self->state, Unit::UnitState::MovingToTarget);
}

TEST_F(RetaliationTest, DamageOverTimeAlliesAndHitsWhileAttackingDoNotTurnIt) {
    // Both attackers stand closer than the target at 4, so distance alone would make the unit
    // turn. What holds it back is the damage type for one and the side for the other.
    Unit* near = cw.Spawn(enemy, {1, 0});
    Unit* ally = cw.Spawn(minion, {0.5f, 0});
    self->Health->Damage(near, 1, DamageTypes::BuffDebuff);
    self->Health->Damage(ally, 1, DamageTypes::Normal);
    EXPECT_EQ(self->target.get(), current);
    // A unit in the middle of an attack keeps its target, even for a plain hit from a nearer
    // enemy.
    self->SetState(Unit::UnitState::Attacking);
    self->Health->Damage(near, 1, DamageTypes::Normal);
    EXPECT_EQ(self->target.get(), current);
}

// With no target there is no distance to beat, so even an attacker 9 units away is taken.
TEST_F(RetaliationTest, WithoutATargetAnyAttackerIsTaken) {
    self->SetTarget(nullptr);
    Unit* far = cw.Spawn(enemy, {0, -9});
    self->Health->Damage(far, 1, DamageTypes::Normal);
    EXPECT_EQ(self->target.get(), far);
}

TEST(UnitFight, KillingTheTargetWhileAttackingMakesTheNextSearchImmediate) {
    CombatWorld cw;
    game::SO_Unit& fighter = cw.Type("fighter", game::kPlayerLayer);
    fighter.Damage = 5;
    // At 0.2 attacks per second the next hit would come 5 s later, so the second dummy cannot be
    // hurt while the test runs. The damage of 5 equals the dummy's health.
    fighter.AttacksPerSecond = 0.2f;  // one hit in the test
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    dummy.Health = 5;
    Unit* f = cw.Spawn(fighter, {0, 0});
    Unit* d = cw.Spawn(dummy, {0, 1.2f});
    Unit* other = cw.Spawn(dummy, {0, 2.8f});
    f->SetTarget(d);
    f->timer_CheckForEnemies = 0;  // far from its own next search
    cw.Step();                     // in reach: attacks, and the single hit kills
    EXPECT_FALSE(d->IsUnitAlive());
    EXPECT_EQ(f->state, Unit::UnitState::Attacking);
    cw.Step();  // sees the dead target: the search timer is full
    // A full timer means that the search happens on the next step instead of after the rest of the
    // interval.
    EXPECT_FLOAT_EQ(f->timer_CheckForEnemies, f->checkForEnemiesInterval);
    EXPECT_NE(f->state, Unit::UnitState::Attacking);
    // This step runs the search and finds the second dummy, which is still out of reach, so the
    // unit walks to it.
    cw.Step();
    EXPECT_EQ(f->target.get(), other);
    EXPECT_EQ(f->state, Unit::UnitState::MovingToTarget);
}

// Facing is done by mirroring the visual child. A target to the left gives -1; one straight above
// has no sideways offset and counts as facing right, which turns the visual back to 1.
TEST(UnitFight, AUnitFacesItsTargetThroughItsVisual) {
    CombatWorld cw;
    game::SO_Unit& fighter = cw.Type("fighter", game::kPlayerLayer);
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    Unit* f = cw.Spawn(fighter, {0, 0});
    f->SetTarget(cw.Spawn(dummy, {-2, 0}));
    EXPECT_EQ(f->ObjToFlip->localScale().x, -1);
    f->SetTarget(cw.Spawn(dummy, {0, 2}));
    EXPECT_EQ(f->ObjToFlip->localScale().x, 1);
}

TEST(UnitFight, AStunnedUnitHoldsStill) {
    CombatWorld cw;
    Unit* u = cw.Spawn(cw.Type("walker", game::kPlayerLayer), {0, 0});
    u->isStun = true;
    // The test sets only the flag; the state and the stopped path agent have to follow from the
    // unit's own steps. The position is read after that, so any movement before the stun took hold
    // does not matter.
    cw.Step(5);
    EXPECT_EQ(u->state, Unit::UnitState::Stunned);
    EXPECT_FALSE(u->pathAgent()->canMove);
    float y = u->transform()->position().y;
    cw.Step(5);
    EXPECT_FLOAT_EQ(u->transform()->position().y, y);
}

TEST(UnitData, UpgradeLevelsPickTheirReplacementOrLogAShortList) {
    game::SO_Unit base, second, third;
    base.Key = "zombie";
    game::SO_MinionUpgrade up1, up2;
    up1.LevelUpMinion = &second;
    up2.LevelUpMinion = &third;
    // The lookup by level takes its log as an argument, so no world or player is needed here.
    engine::Log log;
    log.SetEcho(false);
    EXPECT_EQ(base.GetUnitDataForLevel(2, &log), &base);  // no upgrades: unchanged
    base.Upgrades = {&up1, &up2};
    EXPECT_EQ(base.GetUnitDataForLevel(0, &log), &base);
    // Level n picks entry n - 1: level 2 gives the second upgrade, level 0 the unit itself, and
    // level 3 is past the end and falls back to the base with a log line.
    EXPECT_EQ(base.GetUnitDataForLevel(2, &log), &third);
    EXPECT_EQ(base.GetUnitDataForLevel(3, &log), &base);
    EXPECT_TRUE(log.Contains("Minion upgrade list [2] is less than actual upgrade count stored [3]!"));
}

TEST(UnitData, TagSetsReadAsNamesInBitOrder) {
    // The order of the names does not depend on the order in which the tags are combined: Undead
    // is written first here and printed last.
    EXPECT_EQ(game::MinionTagsToString(game::MinionTags::Undead | game::MinionTags::Melee), "Melee, Undead");
    EXPECT_EQ(game::MinionTagsToString(game::MinionTags::None), "None");
    EXPECT_EQ(game::MinionTagsToString(game::MinionTags::PlayerCharacter | game::MinionTags::Range),
              "Range, PlayerCharacter");
    // Only one title is returned. Summoned wins over Forbidden when both are set, and a tag
    // without a title of its own gives the basic one.
    EXPECT_STREQ(game::MinionTitle(game::MinionTags::Forbidden | game::MinionTags::Summoned), "SUMMONED MINION");
    EXPECT_STREQ(game::MinionTitle(game::MinionTags::Melee), "BASIC MINION");
}

}  // namespace
