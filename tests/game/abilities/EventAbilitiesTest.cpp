/*
 * Checks abilities that answer a unit's events: an attack launched, a target acquired, damage
 * taken, summons appearing. A test puts the ability on the template of a new type, sets its fields
 * and spawns the unit afterwards, so that the unit comes with the configured ability. It then
 * attacks, deals damage or raises the event by hand, lets time pass through the combat world, and
 * reads health, positions, spawned objects or the probe's firings. Deactivated units go back to a
 * pool and the same object returns at a later spawn; several tests lean on this to prove that
 * nothing of the old life is carried over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/abilities/ApplyDebuffOnAttack.h"
#include "game/abilities/BansheeHaunt.h"
#include "game/abilities/ChargeToTarget.h"
#include "game/abilities/CloneSelf.h"
#include "game/abilities/EveryXAttack.h"
#include "game/abilities/FollowupAttack.h"
#include "game/abilities/LineSlam.h"
#include "game/abilities/ReflectDamage.h"
#include "game/abilities/SpiritMediumUnleash.h"
#include "game/abilities/TeleportBackwards.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/buff_debuff/Debuff_LoseFlatHealthPerTick.h"
#include "tests/game/support/CombatWorld.h"
#include "tests/game/support/ProbeAction.h"

using namespace combattest;
using game::DamageTypes;
using game::Unit;

namespace {

// The combat world is declared first because the dummy type and the probe are made from it.
struct EventAbilitiesTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    ProbeAction* probe = cw.Make<ProbeAction>("probe");
    // Numbers the holder types, so that each call of With gets a key of its own.
    int types_ = 0;

    void SetUp() override {
        // Enough health to outlast the blows dealt here, so that losses can be read as exact
        // amounts.
        dummy.Health = 1000;
        // The list is static and outlives a test; firings of an earlier one would be counted here.
        ProbeAction::firings.clear();
    }
    // A standing player-side type whose template carries the ability A.
    template <class A>
    A* With(game::SO_Unit*& type, AttackKind attack = AttackKind::Instant) {
        // Hands the type back through the parameter and returns the ability on the template, not
        // on a unit. Fields must be set before the spawn, and a spawned unit's own ability has to
        // be fetched from that unit.
        type = &cw.Type("holder" + std::to_string(types_++), game::kPlayerLayer, attack, false);
        type->Health = 1000;
        type->Damage = 10;
        return CombatWorld::TemplateOf(*type).gameObject()->AddComponent<A>();
    }
    static void Attack(Unit* self, Unit* target) {
        // Without this the second of two attacks in a row would be held back by the cooldown; now
        // no time need pass between them.
        self->AttackStyle->isAttackOnCooldown = false;
        self->AttackStyle->Attack(target);
    }
    // Measured from the maximum, so a unit back at full health counts from 0 again.
    static float Lost(const Unit* u) { return u->Health->GetMaxHP() - u->Health->GetHP(); }
    // No attacker is given, so a reflecting ability has nobody to strike back at.
    static void Kill(Unit* u) { u->Health->Damage(nullptr, 1e7f, DamageTypes::True); }
    std::vector<Unit*> Alive(const game::SO_Unit& type) {
        std::vector<Unit*> out;
        for (Unit* u : cw.world.scene().FindObjectsOfType<Unit>()) {
            // Compares the type by address and leaves out the fallen, who may still be in the
            // scene.
            if (u->UnitData == &type && u->IsUnitAlive()) out.push_back(u);
        }
        return out;
    }
};

// ---- debuffs on attack ------------------------------------------------------------------

TEST_F(EventAbilitiesTest, EveryAttackedLivingTargetTakesTheDebuffFromTheAttacker) {
    auto* poison = cw.Make<game::Debuff_LoseFlatHealthPerTick>("poison");
    poison->Duration = 5;
    poison->TickDamage = 2;
    poison->DamageType = DamageTypes::BuffDebuff;
    game::SO_Unit* biter = nullptr;
    // Set on the template, before the serpent is spawned from it.
    With<game::ApplyDebuffOnAttack>(biter)->DebuffTemplate = poison;
    Unit* serpent = cw.Spawn(*biter, {0, 0});
    Unit* foe = cw.Spawn(dummy, {0, 1});
    Attack(serpent, foe);
    EXPECT_FLOAT_EQ(Lost(foe), 10 + 2);  // the bite and the poison's first tick
    auto* held = foe->buffDebuffHandler->Find("poison");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->caster.get(), serpent);
    // A target already fallen takes nothing.
    Unit* fallen = cw.Spawn(dummy, {0, 2});
    Kill(fallen);
    // The event is raised directly, so the refusal must come from the ability and not from the
    // attack style's own choice of target.
    serpent->AttackStyle->OnAttackLaunch.Invoke(fallen);
    EXPECT_EQ(fallen->buffDebuffHandler->Find("poison"), nullptr);
}

// ---- charge -------------------------------------------------------------------------------

TEST_F(EventAbilitiesTest, AChargeStartsFromOutOfReachOnlyUnlessToldAndHitsWithItsImpact) {
    struct Case {
        float distance;
        bool noMinimumRange;
        bool charges;
    };
    int n = 0;
    // The foe at 5 is beyond the reach of 1.5 and within the detection range of 8. At 1.4 it is
    // already in reach, so only the case with NoMinimumRange charges.
    for (const Case& c : std::vector<Case>{{5, false, true}, {1.4f, false, false}, {1.4f, true, true}}) {
        game::SO_Unit* type = nullptr;
        auto* charge = With<game::ChargeToTarget>(type);
        charge->NoMinimumRange = c.noMinimumRange;
        charge->ImpactAction = probe;
        type->AttackRange = 1;  // in reach within 1 + the target's radius 0.5
        type->DetectionRange = 8;
        // Cleared for each case, so that index 0 below is this case's impact.
        ProbeAction::firings.clear();
        Unit* lancer = cw.Spawn(*type, {0, 0});
        Unit* foe = cw.Spawn(dummy, {0, c.distance});
        cw.Step();  // it listens from its first frame
        lancer->OnTargetAcquire.Invoke(foe);
        // Asks the spawned unit's own component; the pointer from With belongs to the template and
        // never charges.
        EXPECT_EQ(lancer->GetComponent<game::ChargeToTarget>()->isCharging, c.charges) << n;
        cw.Run(1.0f);
        // Whether it charged or not, nothing may still be running after a second.
        EXPECT_FALSE(lancer->GetComponent<game::ChargeToTarget>()->isCharging) << n;
        ASSERT_EQ(ProbeAction::firings.size(), c.charges ? 1u : 0u) << n;
        if (c.charges) {
            EXPECT_EQ(ProbeAction::firings[0].owner, lancer);
            // The impact may come at the foe's edge, so up to its radius of 0.5 is allowed.
            EXPECT_LE(engine::Vector2::Distance(ProbeAction::firings[0].at, foe->position2D()), 0.5f) << n;
        } else {
            EXPECT_LT(lancer->position2D().y, 0.5f) << n;  // it stayed where it was
        }
        // Both leave the field, or they would stand among the units of the next case.
        for (Unit* u : {lancer, foe}) u->gameObject()->SetActive(false);
        ++n;
    }
}

TEST_F(EventAbilitiesTest, AChargeWaitsItsCooldownAndEndsWithoutImpactWhenItsTargetIsLost) {
    game::SO_Unit* type = nullptr;
    auto* charge = With<game::ChargeToTarget>(type);
    charge->ImpactAction = probe;
    // At this speed the 4 units to the target take 0.8 s, long enough to interrupt the charge on
    // the way.
    charge->ChargeSpeed = 5;  // one unit in 0.2 s
    // The foe stands exactly at the range; a charge is given up beyond 4 + 1 = 5.
    type->DetectionRange = 4;
    Unit* lancer = cw.Spawn(*type, {0, 0});
    auto* c = lancer->GetComponent<game::ChargeToTarget>();
    Unit* first = cw.Spawn(dummy, {0, 4});
    cw.Step();
    // The target falls mid-charge.
    lancer->OnTargetAcquire.Invoke(first);
    ASSERT_TRUE(c->isCharging);
    cw.Step(5);
    Kill(first);
    cw.Step();
    EXPECT_FALSE(c->isCharging);
    // Within the cooldown a new target is not charged.
    Unit* second = cw.Spawn(dummy, {0, 4});
    lancer->OnTargetAcquire.Invoke(second);
    EXPECT_FALSE(c->isCharging);
    // The cooldown is left at its default, which must be over within this second for the next
    // charge to start.
    cw.Run(1.0f);
    // After it, a target that runs farther than the detection range + 1 gets away.
    lancer->OnTargetAcquire.Invoke(second);
    ASSERT_TRUE(c->isCharging);
    // The lancer has come no farther than about y 4, so the gap is around 11, well over the limit
    // of 5.
    second->transform()->SetPosition({0, 15, 0});
    cw.Step(2);
    EXPECT_FALSE(c->isCharging);
    // A target pooled and spawned again as a new unit mid-charge is not the one charged.
    cw.Run(1.0f);
    // Both are put back, which makes the distance 4 again and the charge possible.
    lancer->transform()->SetPosition({0, 0, 0});
    second->transform()->SetPosition({0, 4, 0});
    lancer->OnTargetAcquire.Invoke(second);
    ASSERT_TRUE(c->isCharging);
    second->gameObject()->SetActive(false);
    // The new unit has the same address and the same position, so the ability can only tell it
    // from the old one by its being a new spawn.
    ASSERT_EQ(cw.Spawn(dummy, {0, 4}), second);
    cw.Run(1.0f);
    EXPECT_FALSE(c->isCharging);
    // Three charges were broken off, by death, by distance and by a new spawn, and none may fire
    // its impact.
    EXPECT_TRUE(ProbeAction::firings.empty());
}

TEST_F(EventAbilitiesTest, AChargerStruckDownMidChargeStaysWhereItFellAndChargesNothingFromItsGrave) {
    game::SO_Unit* type = nullptr;
    auto* charge = With<game::ChargeToTarget>(type);
    charge->ImpactAction = probe;
    charge->ChargeSpeed = 5;
    // Short, so that it runs out while the lancer still lies in its grave.
    charge->ChargeCooldown = 0.1f;
    type->DetectionRange = 8;
    // With a second life and a grave template, a deadly blow leads to reviving instead of a final
    // death.
    type->Life = 2;
    type->ReviveTemplate = cw.MakeGrave("grave");
    Unit* lancer = cw.Spawn(*type, {0, 0});
    auto* c = lancer->GetComponent<game::ChargeToTarget>();
    Unit* foe = cw.Spawn(dummy, {0, 6});
    cw.Step();
    lancer->OnTargetAcquire.Invoke(foe);
    ASSERT_TRUE(c->isCharging);
    cw.Step(5);
    Kill(lancer);
    ASSERT_TRUE(lancer->Health->isReviving);
    // Taken before any further step, so that even one more step of the charge would show.
    const engine::Vector2 fell = lancer->position2D();
    cw.Step(10);
    EXPECT_FALSE(c->isCharging);
    EXPECT_EQ(lancer->position2D(), fell);
    cw.Run(0.2f);  // the cooldown is over, the grave still holds it
    lancer->OnTargetAcquire.Invoke(foe);
    // The foe is alive and in range and the cooldown is over, so only the grave can be what
    // prevents this charge.
    EXPECT_FALSE(c->isCharging);
    EXPECT_TRUE(ProbeAction::firings.empty());
}

// ---- haunt --------------------------------------------------------------------------------

TEST_F(EventAbilitiesTest, AHauntStrikesTheFarthestFoeInReachHarderTheFartherItFlew) {
    struct Case {
        std::vector<float> foes;  // distances straight up
        float farthest;
        float strike;
    };
    int n = 0;
    // The search reaches 4.5 + 0.5 = 5. In the first case 4.5 wins though it is neither first nor
    // last in the list; in the third, 7 is out of reach and 2 wins. From a damage of 10 the strike
    // is 10 at 1, 15 at 2 and 40 at 4.5, so it does not grow in a straight line.
    for (const Case& c : std::vector<Case>{{{1, 4.5f, 2}, 4.5f, 40}, {{1}, 1, 10}, {{2, 7}, 2, 15}}) {
        game::SO_Unit* type = nullptr;
        auto* haunt = With<game::BansheeHaunt>(type);
        haunt->TargetLayers = engine::LayerMask::Of({game::kEnemyLayer});
        haunt->DamageType = DamageTypes::True;
        type->AttackRange = 4.5f;  // it searches within 5
        Unit* banshee = cw.Spawn(*type, {0, 0});
        std::vector<Unit*> foes;
        for (float d : c.foes) foes.push_back(cw.Spawn(dummy, {0, d}));
        // With no target the attack itself hurts nobody, and each loss below is the haunt's.
        Attack(banshee, nullptr);  // the launch's own target plays no part
        for (Unit* f : foes) {
            // Distances within a case differ, so the height alone picks out the foe that should be
            // struck.
            const bool struck = std::abs(f->position2D().y - c.farthest) < 1e-4f;
            EXPECT_FLOAT_EQ(Lost(f), struck ? c.strike : 0.0f) << n;
            if (struck) {
                EXPECT_EQ(banshee->target.get(), f) << n;
                // It lands on the very spot of the foe, not beside it.
                EXPECT_EQ(banshee->position2D(), f->position2D()) << n;
            }
        }
        // Units left standing would be found by the next case's search.
        banshee->gameObject()->SetActive(false);
        for (Unit* f : foes) f->gameObject()->SetActive(false);
        ++n;
    }
}

// ---- clone --------------------------------------------------------------------------------

TEST_F(EventAbilitiesTest, ClonesComeOnTheFirstHitsOfALifeUpToTheLimitAndAgainInTheNext) {
    game::SO_Unit& bat = cw.Type("bat", game::kPlayerLayer, AttackKind::None, false);
    game::SO_Unit* type = nullptr;
    auto* clone = With<game::CloneSelf>(type);
    clone->CloneData = &bat;
    // Every roll succeeds, so only the limit can stop the cloning.
    clone->CloneChance = 100;
    clone->MaxCloneTimes = 2;
    clone->CloneAmount = 2;
    Unit* lord = cw.Spawn(*type, {1, 1});
    // Four hits, but only two may clone: 2 times 2 bats make the 4 expected below.
    for (int hit = 0; hit < 4; ++hit) lord->Health->Damage(nullptr, 1, DamageTypes::BuffDebuff);  // every kind of hit rolls
    std::vector<Unit*> bats = Alive(bat);
    ASSERT_EQ(bats.size(), 4u);
    for (Unit* b : bats) {
        EXPECT_LE(std::abs(b->position2D().x - 1), 1.5f);
        EXPECT_LE(std::abs(b->position2D().y - 1), 1.5f);
        // The bats remember the type that raised them, not the single unit.
        EXPECT_EQ(b->raisedBy, type);
    }
    lord->gameObject()->SetActive(false);
    // The same object returns, so its count must start from none again: one hit adds 2 bats to the
    // 4.
    ASSERT_EQ(cw.Spawn(*type, {1, 1}), lord);  // a new life clones again
    lord->Health->Damage(nullptr, 1, DamageTypes::Normal);
    EXPECT_EQ(Alive(bat).size(), 6u);

    // A chance of 50 clones on about half the hits.
    game::SO_Unit* coin = nullptr;
    auto* half = With<game::CloneSelf>(coin);
    half->CloneData = &bat;
    half->CloneChance = 50;
    // Far above the 400 hits, so the limit never cuts the count short.
    half->MaxCloneTimes = 1000;
    Unit* u = cw.Spawn(*coin, {-3, 1});
    for (int hit = 0; hit < 400; ++hit) u->Health->Damage(nullptr, 1, DamageTypes::True);
    // 400 hits at one half give 200 on average with a standard deviation of 10, so the band of 40
    // is four deviations wide and chance alone hardly ever fails it.
    EXPECT_NEAR(static_cast<double>(u->GetComponent<game::CloneSelf>()->cloneCount), 200.0, 40.0);
}

// ---- every n-th attack, follow-ups --------------------------------------------------------

TEST_F(EventAbilitiesTest, EveryThirdAttackFiresTheActionAndANewLifeCountsAfresh) {
    game::SO_Unit* type = nullptr;
    auto* every = With<game::EveryXAttack>(type);
    every->AttackCounterThreshold = 3;
    every->ActionObject = probe;
    Unit* paladin = cw.Spawn(*type, {2, 0});
    Unit* foe = cw.Spawn(dummy, {2, 1});
    std::vector<int> firedAt;
    for (int attack = 1; attack <= 9; ++attack) {
        // Comparing the number of firings around each attack tells which attack set the action
        // off.
        size_t before = ProbeAction::firings.size();
        Attack(paladin, foe);
        if (ProbeAction::firings.size() > before) firedAt.push_back(attack);
    }
    EXPECT_EQ(firedAt, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(ProbeAction::firings.back().owner, paladin);
    // The action fires at the paladin's own place, not at the foe one unit above.
    EXPECT_EQ(ProbeAction::firings.back().at, (engine::Vector2{2, 0}));
    // Leaves the count at 2 of 3. If it survived the respawn, the very next attack would fire.
    Attack(paladin, foe);
    Attack(paladin, foe);
    paladin->gameObject()->SetActive(false);
    // The result is not needed: the pool hands the same object back, so paladin points to the new
    // life.
    cw.Spawn(*type, {2, 0});
    Attack(paladin, foe);
    Attack(paladin, foe);
    // Still the three from attacks 3, 6 and 9; the new life's third attack brings the fourth.
    EXPECT_EQ(ProbeAction::firings.size(), 3u);
    Attack(paladin, foe);
    EXPECT_EQ(ProbeAction::firings.size(), 4u);
}

TEST_F(EventAbilitiesTest, AFollowUpFliesFromAroundItsTargetAfterItsDelayUnlessTheTargetIsGone) {
    game::Projectile* bolt = cw.MakeProjectile("bolt");
    bolt->Speed = 50;
    bolt->HitRange = 0.3f;
    struct Case {
        const char* name;
        int chance;
        int targetFate;  // 0 stays, 1 falls, 2 falls and its pooled object is spawned again in the delay
        size_t launched;
    };
    // Each of the last three cases breaks one condition of the first, so each must launch nothing.
    const std::vector<Case> cases = {{"hit", 100, 0, 1}, {"no chance", 0, 0, 0}, {"fallen", 100, 1, 0}, {"a new unit", 100, 2, 0}};
    for (const Case& c : cases) {
        game::SO_Unit* type = nullptr;
        auto* follow = With<game::FollowupAttack>(type);
        follow->ProjectileTemplate = bolt;
        follow->Damage = 7;  // not the unit's own 10
        // Equal bounds take the chance out of the angle. With the radius of 2 the bolt starts at
        // (3, 0 + 2).
        follow->SpawnAngleMin = follow->SpawnAngleMax = 90;  // straight above the target
        follow->SpawnRadius = 2;
        follow->TriggerChance = c.chance;
        Unit* marksman = cw.Spawn(*type, {0, -4});
        Unit* foe = cw.Spawn(dummy, {3, 0});
        // Only the event is raised, so the marksman's own attack does no damage and the follow-up
        // accounts for the whole loss.
        marksman->AttackStyle->OnAttackLaunch.Invoke(foe);
        if (c.targetFate >= 1) Kill(foe);
        if (c.targetFate == 2) {
            // The new unit is the old object at the old place, so a follow-up that kept only the
            // pointer would hit it.
            ASSERT_EQ(cw.Spawn(dummy, {3, 0}), foe) << c.name;
        }
        auto flying = [&] { return cw.world.scene().FindObjectsOfType<game::Projectile>(); };
        cw.Run(0.06f);
        EXPECT_TRUE(flying().empty()) << c.name;  // not before the delay
        // Now 0.12 s have passed, so the delay lies between 0.06 and this.
        cw.Run(0.06f);
        // The bolt needs only 2 / 50 = 0.04 s to its target and may already be gone, so the loop
        // does not demand one; the pool count below does.
        for (game::Projectile* p : flying()) {
            EXPECT_NEAR(p->startPosition.x, 3, 1e-4) << c.name;
            EXPECT_NEAR(p->startPosition.y, 2, 1e-4) << c.name;
        }
        cw.Run(0.5f);
        EXPECT_EQ(cw.factory->PooledProjectileCount("bolt"), c.launched) << c.name;  // back after its hit
        if (c.launched > 0) {
            EXPECT_FLOAT_EQ(Lost(foe), 7) << c.name;
        }
        for (Unit* u : {marksman, foe}) u->gameObject()->SetActive(false);
        // The count above covers one case only, so the bolt pooled by the first must be gone
        // before the second expects 0.
        cw.factory->KillAllActiveObjects();
    }
}

// ---- line slam -----------------------------------------------------------------------------

TEST_F(EventAbilitiesTest, ASlamLineHitsAtTheTargetAndTwoRadiiOnEachTimeATenthOfASecondApart) {
    game::SO_Unit* type = nullptr;
    auto* slam = With<game::LineSlam>(type);
    slam->SlamCount = 3;
    // The radius of a slam; the next one falls two radii farther, so the centres are at y 2, 4 and
    // 6.
    type->AttackArea = 1;
    type->Damage = 5;
    Unit* brute = cw.Spawn(*type, {0, 0});
    std::vector<Unit*> line;
    for (float y : {2.0f, 4.0f, 6.0f, 8.0f}) line.push_back(cw.Spawn(dummy, {0, y}));
    // Level with the second slam but 2.5 to the side, while a slam reaches 1 plus the dummy's
    // radius of 0.5.
    Unit* aside = cw.Spawn(dummy, {2.5f, 4});
    Attack(brute, line[0]);
    EXPECT_FLOAT_EQ(Lost(line[0]), 10);  // the attack and the first slam
    // Two units from the first slam and so beyond its 1.5: each foe in the line is hit by one slam
    // only.
    EXPECT_FLOAT_EQ(Lost(line[1]), 0);
    cw.Run(0.1f);
    EXPECT_FLOAT_EQ(Lost(line[1]), 5);
    EXPECT_FLOAT_EQ(Lost(line[2]), 0);
    cw.Run(0.1f);
    EXPECT_FLOAT_EQ(Lost(line[2]), 5);
    // Time enough for a fourth slam at y 8, if there were one.
    cw.Run(0.5f);
    EXPECT_FLOAT_EQ(Lost(line[3]), 0);  // three slams only
    EXPECT_FLOAT_EQ(Lost(aside), 0);
}

// ---- reflection ----------------------------------------------------------------------------

TEST_F(EventAbilitiesTest, ReflectionReturnsItsShareButNeverAReflectionDamageOverTimeOrIgnoredKinds) {
    struct Case {
        const char* name;
        float flat, modifier;
        DamageTypes taken;
        float returned;
    };
    // A flat value of -1 means none is set, and the share is the damage times 1 + modifier: 20 *
    // 0.5 = 10 and 20 * 1.5 = 30. A flat 7 replaces this and its modifier of 3 has no effect. The
    // last three would return the full 20 if their kind were not refused.
    const std::vector<Case> cases = {
        {"half", -1, -0.5f, DamageTypes::True, 10},
        {"all and half again", -1, 0.5f, DamageTypes::Normal, 30},
        {"flat", 7, 3, DamageTypes::Normal, 7},
        {"damage over time", -1, 0, DamageTypes::BuffDebuff, 0},
        {"a reflection", -1, 0, DamageTypes::Reflect, 0},
        {"ignored", -1, 0, DamageTypes::Special, 0},
    };
    for (const Case& c : cases) {
        game::SO_Unit* type = nullptr;
        auto* reflect = With<game::ReflectDamage>(type);
        reflect->FlatDamageOverride = c.flat;
        reflect->DamageReflectModifier = c.modifier;
        reflect->OtherDamageTypesToIgnore = {DamageTypes::Special};
        Unit* templar = cw.Spawn(*type, {0, 0});
        Unit* foe = cw.Spawn(dummy, {0, 1});
        templar->Health->Damage(foe, 20, c.taken);
        EXPECT_FLOAT_EQ(Lost(foe), c.returned) << c.name;
        for (Unit* u : {templar, foe}) u->gameObject()->SetActive(false);
    }
}

TEST_F(EventAbilitiesTest, TwoReflectorsReturnOneHitOnceAndAFallenAttackerGetsNothing) {
    game::SO_Unit* type = nullptr;
    // No field is set, so the defaults apply, which return the whole hit.
    With<game::ReflectDamage>(type);
    game::SO_Unit& enemyReflector = cw.Type("thorn", game::kEnemyLayer, AttackKind::Instant, false);
    enemyReflector.Health = 1000;
    enemyReflector.Life = 2;
    enemyReflector.ReviveTemplate = cw.MakeGrave("grave");
    CombatWorld::TemplateOf(enemyReflector).gameObject()->AddComponent<game::ReflectDamage>();
    Unit* a = cw.Spawn(*type, {0, 0});
    Unit* b = cw.Spawn(enemyReflector, {0, 1});
    // The thorn returns the 20 as reflected damage, which the first unit must not reflect again,
    // or the two would go on striking each other.
    a->AttackStyle->DealDamage(b, 20, DamageTypes::Normal);
    EXPECT_FLOAT_EQ(Lost(b), 20);
    EXPECT_FLOAT_EQ(Lost(a), 20);
    // An attacker lying in its grave is not struck back.
    Kill(b);
    ASSERT_TRUE(b->Health->isReviving);
    // The loss grows from 20 to 40, but nothing may go back to the unit in its grave.
    a->Health->Damage(b, 20, DamageTypes::Normal);
    EXPECT_FLOAT_EQ(Lost(a), 40);
    cw.Run(6);  // b is back, at full health
    a->Health->Damage(b, 20, DamageTypes::Normal);
    // Only the last hit's return shows, counted from full health, so reflection works again once
    // the attacker is up.
    EXPECT_FLOAT_EQ(Lost(b), 20);
}

// ---- the spirit medium -------------------------------------------------------------------

TEST_F(EventAbilitiesTest, TheMediumUnleashesEachTimeTheTaggedSummonsReachItsMaximumHealthRoundedDown) {
    game::Projectile* orb = cw.MakeProjectile("orb");
    orb->Speed = 0.01f;  // stays where it starts
    game::SO_Unit& medium = cw.Type("medium", game::kEnemyLayer, AttackKind::Instant, false);
    // Rounded down this asks for 30 summons; rounding up would ask for 31.
    medium.Health = 30.7f;
    auto* unleash = CombatWorld::TemplateOf(medium).gameObject()->AddComponent<game::SpiritMediumUnleash>();
    // The summons below carry only one of the two tags, so one match is enough.
    unleash->ValidMinionTags = game::MinionTags::Summoned | game::MinionTags::Spirit;
    unleash->ProjectileTemplate = orb;
    unleash->SearchRadius = 30;
    unleash->TargetLayers = engine::LayerMask::Of({game::kPlayerLayer});
    game::SO_Unit& raised = cw.Type("raised", game::kPlayerLayer, AttackKind::None, false);
    raised.tag = game::MinionTags::Summoned;
    game::SO_Unit& plain = cw.Type("plain", game::kPlayerLayer, AttackKind::None, false);
    plain.tag = game::MinionTags::Melee;
    // Present before the first summon, so that it can count all of them. Its search radius of 30
    // easily covers the 10 units to where they appear.
    cw.Spawn(medium, {0, 5});
    auto shots = [&] { return cw.world.scene().FindObjectsOfType<game::Projectile>().size(); };
    // These lack a valid tag. If they counted, the first shot would come after 20 tagged summons,
    // not 30.
    for (int i = 0; i < 10; ++i) cw.Spawn(plain, {0, -5});
    for (int i = 0; i < 29; ++i) cw.Spawn(raised, {0, -5});
    EXPECT_EQ(shots(), 0u);
    cw.Spawn(raised, {0, -5});
    EXPECT_EQ(shots(), 1u);
    // Another full 30 brings exactly one more shot, so the count begins anew after each
    // unleashing.
    for (int i = 0; i < 30; ++i) cw.Spawn(raised, {0, -5});
    EXPECT_EQ(shots(), 2u);
}

// ---- slipping away -------------------------------------------------------------------------

TEST_F(EventAbilitiesTest, ASlipAwayJumpsByItsVectorOncePerCooldownAndStopsAtTheEdge) {
    struct Case {
        engine::Vector2 from, vector, to;
    };
    int n = 0;
    // The first jump is free. The second would end at x 14 and stops at 10 while y still moves by
    // 1; the third would end at y -21 and stops at -19 while x still moves. Each axis is held on
    // its own.
    for (const Case& c : std::vector<Case>{{{0, 0}, {0, -3}, {0, -3}},
                                           {{9, 0}, {5, 1}, {10, 1}},
                                           {{-2, -18}, {-1, -3}, {-3, -19}}}) {
        game::SO_Unit* type = nullptr;
        auto* slip = With<game::TeleportBackwards>(type);
        slip->TeleportVector = c.vector;
        slip->Cooldown = 1;
        Unit* wisp = cw.Spawn(*type, c.from);
        // The first hit after the spawn already makes it jump: a new life does not begin on
        // cooldown.
        wisp->Health->Damage(nullptr, 1, DamageTypes::Normal);
        EXPECT_EQ(wisp->position2D(), c.to) << n;
        // Put back at the start, where a second jump would be plain to see.
        wisp->transform()->SetPosition({c.from.x, c.from.y, 0});
        wisp->Health->Damage(nullptr, 1, DamageTypes::Normal);
        EXPECT_EQ(wisp->position2D(), c.from) << n;  // cooling down
        // Exactly the cooldown's length, after which the next hit must work again.
        cw.Run(1.0f);
        wisp->Health->Damage(nullptr, 1, DamageTypes::Normal);
        EXPECT_EQ(wisp->position2D(), c.to) << n;
        wisp->gameObject()->SetActive(false);
        ++n;
    }
}

}  // namespace
