/*
 * Checks how attacks get their numbers and how they land: derived ranges and cooldowns, crits,
 * life steal, damage events, cooldown timing, area blasts and extra projectiles. Types are set up
 * first and then spawned, because the attack style's values are read from the spawned unit. Most
 * tests call DealDamage or Attack directly, which leaves the timing in the test's hands. Results
 * are read from health, event listeners or the number of projectiles in flight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::DamageTypes;
using game::MinionTags;
using game::Unit;

namespace {

// One row: the type's settings first, then the values expected on the spawned unit's attack style.
struct StatsCase {
    int layer;
    MinionTags tags;
    float attackRange, detectionRange, attacksPerSecond;
    float wantRange, wantDetection, wantCooldown;
};

TEST(AttackStats, CooldownRangeAndDetectionFollowTheirClampsAndFloors) {
    const int P = game::kPlayerLayer, E = game::kEnemyLayer;
    // Cooldown is 1 / attacks per second, held between 0.01 and 10 s. Detection is the larger of
    // its own setting and range + 1: with range 2.5, a setting of 3 rises to 3.5, while with range
    // 1 it stays 3.
    const std::vector<StatsCase> cases = {
        {P, MinionTags::Range, 1, 3, 1, 1.25f, 3, 1},          // ranged floor on the player's side
        {E, MinionTags::Range, 1, 3, 1, 1.25f, 3, 1},          // ... and on the enemy's
        {P, MinionTags::Melee, 1, 3, 1, 1, 3, 1},              // no floor without the tag
        {P, MinionTags::None, 2.5f, 3, 1, 2.5f, 3.5f, 1},      // detection at least range + 1
        {P, MinionTags::None, 1, 3, 0.05f, 1, 3, 10},          // 20 s clamped to 10
        {P, MinionTags::None, 1, 3, 500, 1, 3, 0.01f},         // 0.002 s clamped to 0.01
        {E, MinionTags::None, 1, 3, 0, 1, 3, 10},              // no attacks at all: the slowest
    };
    for (const StatsCase& c : cases) {
        // A new world per row, so the type name can be reused and no unit from an earlier row is
        // around.
        CombatWorld cw;
        game::SO_Unit& t = cw.Type("u", c.layer, AttackKind::Instant, false);
        t.tag = c.tags;
        t.AttackRange = c.attackRange;
        t.DetectionRange = c.detectionRange;
        t.AttacksPerSecond = c.attacksPerSecond;
        Unit* u = cw.Spawn(t, {0, 0});
        EXPECT_FLOAT_EQ(u->AttackStyle->attackRange, c.wantRange);
        EXPECT_FLOAT_EQ(u->AttackStyle->detectionRange, c.wantDetection);
        EXPECT_FLOAT_EQ(u->AttackStyle->attackCooldown, c.wantCooldown);
    }
}

struct DamageTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& hitter = cw.Type("hitter", game::kPlayerLayer, AttackKind::Instant, false);
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    // Enough health to outlast 300 hits, even if all are crits of 20 (6000 in total).
    void SetUp() override { dummy.Health = 100000; }
};

TEST_F(DamageTest, CritChanceIsFlooredToWholePercents) {
    struct Case {
        float chance;
        int wantCrits;  // of 300 hits; -1: some but not all
    };
    // 0.009 is 0.9 percent, which floors to 0, so no hit may crit. At 0.5 about 150 of 300 are
    // expected, and the limits of 100 and 200 are wide enough that chance will practically never
    // break them.
    for (const Case& c : std::vector<Case>{{0.009f, 0}, {1.0f, 300}, {0.0f, 0}, {0.5f, -1}}) {
        hitter.CritChance = c.chance;
        hitter.CritDamage = 2;
        Unit* h = cw.Spawn(hitter, {0, 0});
        Unit* d = cw.Spawn(dummy, {5, 0});
        int crits = 0;
        h->AttackStyle->OnCrit.AddListener([&](float dmg) {
            ++crits;
            // Base damage 10 × crit damage 2.
            EXPECT_FLOAT_EQ(dmg, 20);
        });
        for (int i = 0; i < 300; ++i) h->AttackStyle->DealDamage(d, 10, DamageTypes::Normal);
        if (c.wantCrits >= 0) EXPECT_EQ(crits, c.wantCrits) << "chance " << c.chance;
        else EXPECT_TRUE(crits > 100 && crits < 200) << crits;
        // The listener refers to this pass's local counter, so it must be gone before that counter
        // is.
        h->AttackStyle->OnCrit.RemoveAllListeners();
        h->gameObject()->SetActive(false);
        d->gameObject()->SetActive(false);
    }
}

TEST_F(DamageTest, LifeStealAboveAHundredthHealsOnEveryHitEvenIgnoredOnes) {
    Unit* h = cw.Spawn(hitter, {0, 0});
    Unit* d = cw.Spawn(dummy, {5, 0});
    h->Health->hp = 5;
    // Exactly 0.01 is not enough: the threshold must be exceeded, so health stays at 5.
    h->AttackStyle->lifeSteal = 0.01f;
    h->AttackStyle->DealDamage(d, 1, DamageTypes::Normal);
    EXPECT_FLOAT_EQ(h->Health->GetHP(), 5);
    h->AttackStyle->lifeSteal = 0.02f;
    // The target now loses nothing, yet the attacker still gains 1 × 0.02, because life steal
    // follows the damage dealt out and not the health lost.
    d->Health->SetInvulnerable(true);
    h->AttackStyle->DealDamage(d, 1, DamageTypes::Normal);
    EXPECT_FLOAT_EQ(h->Health->GetHP(), 5.02f);
    EXPECT_FLOAT_EQ(d->Health->GetHP(), 100000 - 1);  // only the first hit landed
}

TEST_F(DamageTest, PlayerSideDamageIsCountedBeforeArmour) {
    Unit* h = cw.Spawn(hitter, {0, 0});
    Unit* d = cw.Spawn(dummy, {5, 0});
    d->Health->armor = 3;
    float dealt = 0;
    h->AttackStyle->OnDealDamage.AddListener([&](float v) { dealt += v; });
    h->AttackStyle->DealDamage(d, 10, DamageTypes::Normal);
    // The event reports the full 10, while armour of 3 lets only 7 through to health.
    EXPECT_FLOAT_EQ(dealt, 10);
    EXPECT_FLOAT_EQ(d->Health->GetHP(), 100000 - 7);
}

TEST_F(DamageTest, AttacksWaitForTheirCooldown) {
    hitter.AttacksPerSecond = 2;
    hitter.Damage = 1;
    Unit* h = cw.Spawn(hitter, {0, 0});
    Unit* d = cw.Spawn(dummy, {5, 0});
    int launches = 0;
    h->AttackStyle->OnAttackLaunch.AddListener([&](Unit*) { ++launches; });
    // Attack is requested on every 0.02 s step, but at 2 attacks per second the cooldown is 0.5 s.
    // Launches come at 0 and 0.5 s; the last request is at 0.98 s, just before a third would be
    // due.
    for (int i = 0; i < 50; ++i) {  // one second of steps
        h->AttackStyle->Attack(d);
        cw.Step();
    }
    EXPECT_EQ(launches, 2);
    EXPECT_FLOAT_EQ(d->Health->GetHP(), 100000 - 2);
}

TEST(AreaAttack, BlastHitsLivingEnemiesAroundTheTargetOnly) {
    CombatWorld cw;
    game::SO_Unit& cinder = cw.Type("cinder", game::kPlayerLayer, AttackKind::InstantAOE, false);
    cinder.Damage = 10;
    cinder.tag = MinionTags::Area;
    cinder.AttackArea = 2;  // doubles the radius of 1
    game::SO_Unit& enemy = cw.Type("enemy", game::kEnemyLayer, AttackKind::None, false);
    game::SO_Unit& ally = cw.Type("ally", game::kPlayerLayer, AttackKind::None, false);
    enemy.Health = ally.Health = 100;
    Unit* c = cw.Spawn(cinder, {0, 0});
    Unit* target = cw.Spawn(enemy, {0, 5});
    Unit* near = cw.Spawn(enemy, {2.2f, 5});   // collider (0.4) reaches within 2
    // Its near edge is at 2.2, just outside the radius of 2.
    Unit* far = cw.Spawn(enemy, {2.6f, 5});
    Unit* friendly = cw.Spawn(ally, {0, 5.5f});
    c->AttackStyle->Attack(target);
    // 90 and not 80: the target stands in its own blast but is hit only once.
    EXPECT_FLOAT_EQ(target->Health->GetHP(), 90);
    EXPECT_FLOAT_EQ(near->Health->GetHP(), 90);
    EXPECT_FLOAT_EQ(far->Health->GetHP(), 100);
    EXPECT_FLOAT_EQ(friendly->Health->GetHP(), 100);
}

// Extra targets: the main projectile, then one per found unit up to the limit, each after the delay.
TEST(ExtraTargets, AtMostTheLimitLeaveOneDelayApartSkippingTheDead) {
    CombatWorld cw;
    game::SO_Unit& archer = cw.Type("archer", game::kPlayerLayer, AttackKind::Projectile, false);
    game::Projectile* arrow = cw.MakeProjectile("arrow");
    arrow->Speed = 0.001f;  // stays in flight for the whole test
    archer.ProjectileType = arrow;
    archer.ExtraTargets = 2;
    archer.ExtraLaunchDelay = 0.1f;
    archer.ExtraTargetSearchRadius = 20;
    game::SO_Unit& enemy = cw.Type("enemy", game::kEnemyLayer, AttackKind::None, false);
    Unit* a = cw.Spawn(archer, {0, 0});
    Unit* main = cw.Spawn(enemy, {0, 5});
    Unit* dead = cw.Spawn(enemy, {1, 5});
    Unit* second = cw.Spawn(enemy, {2, 5});
    // A further living candidate, so the count stopping at three shows the limit of two extras at
    // work and not a lack of targets.
    cw.Spawn(enemy, {3, 5});
    (void)second;
    // Counts live projectiles only; the slow arrow keeps each launched one alive, so the number
    // can only grow as extras leave.
    auto flying = [&] {
        int n = 0;
        for (auto* p : cw.world.scene().FindObjectsOfType<game::Projectile>()) n += p->_isAlive ? 1 : 0;
        return n;
    };
    a->AttackStyle->Attack(main);
    EXPECT_EQ(flying(), 1);
    // Killed after the attack began but before its turn, so the check for the living has to happen
    // at each launch.
    dead->Health->Damage(nullptr, 1000, DamageTypes::True);
    cw.Run(0.06f);
    EXPECT_EQ(flying(), 1);
    cw.Run(0.06f);  // 0.12 s: the first extra (the main target again, found first)
    EXPECT_EQ(flying(), 2);
    cw.Run(0.1f);  // the dead one's turn: skipped without counting
    EXPECT_EQ(flying(), 2);
    cw.Run(0.1f);  // the next living unit
    EXPECT_EQ(flying(), 3);
    // Several more delays pass without a launch: one main arrow plus two extras is the total.
    cw.Run(0.5f);
    EXPECT_EQ(flying(), 3);
}

}  // namespace
