/*
 * Exercises unit abilities that act over time: damage and heal pulses, heal bursts, interval
 * casts, orbiting objects and spawning on enable. The tests share one pattern: an ability is
 * configured on a template, a copy is spawned into a CombatWorld, time is stepped or the ability
 * is called directly, and then health, recorded firings, positions or pool counts are checked.
 * Template settings must be in place before the spawn, since the tests then look the ability up
 * again on the spawned copy. Reach is tested with units placed just inside or outside a radius,
 * where the unit's collider counts as well as its centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "game/abilities/CollisionDamage_ScaleByOwner.h"
#include "game/abilities/DamagePulse.h"
#include "game/abilities/HealBlast.h"
#include "game/abilities/HealPulse.h"
#include "game/abilities/HealPulse_BuffOnRevive.h"
#include "game/abilities/IntervalCast.h"
#include "game/abilities/ObjectOrbiter.h"
#include "game/abilities/SpawnMinion.h"
#include "game/factory/VFX.h"
#include "tests/game/support/CombatWorld.h"
#include "tests/game/support/ProbeAction.h"

using namespace combattest;
using game::DamageTypes;
using game::Unit;

namespace {

// Shared fixture. cw must stay the first member, because the initializers below it call into it
// and members are built in declaration order.
struct TimedAbilitiesTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    game::SO_Unit& ally = cw.Type("ally", game::kPlayerLayer, AttackKind::None, false);
    ProbeAction* probe = cw.Make<ProbeAction>("probe");
    // Numbers the holder types, so two calls of With in one test never ask for the same name.
    int types_ = 0;

    void SetUp() override {
        dummy.Health = 1000;
        ally.Health = 100;
        // The firing list is static and outlives a test, so casts recorded by an earlier test
        // would otherwise be counted here.
        ProbeAction::firings.clear();
    }
    // Creates a fresh unit type with 1000 health and 10 damage, hands it back through the
    // reference parameter, and returns the ability added to its template. The returned pointer
    // belongs to the template, so use it before spawning; to reach a live unit's ability, call
    // GetComponent on the spawned unit.
    template <class A>
    A* With(game::SO_Unit*& type, int layer = game::kPlayerLayer) {
        type = &cw.Type("holder" + std::to_string(types_++), layer, AttackKind::Instant, false);
        type->Health = 1000;
        type->Damage = 10;
        return CombatWorld::TemplateOf(*type).gameObject()->AddComponent<A>();
    }
    static float Lost(const Unit* u) { return u->Health->GetMaxHP() - u->Health->GetHP(); }
    // Deals ten million True damage with no attacker, far beyond the 1000 health of the holders. A
    // type with lives left starts reviving instead of dying for good.
    static void Kill(Unit* u) { u->Health->Damage(nullptr, 1e7f, DamageTypes::True); }
};

// ---- pulses ------------------------------------------------------------------------------

TEST_F(TimedAbilitiesTest, ADamagePulseGrowsWithTheAreaBonusOnEitherSideWithoutAFloor) {
    struct Case {
        int side;
        float area;
        float reach;  // the farthest foe hit, of foes at 0.5, 1.5 and 2.5 (collider radius 0.4)
    };
    int n = 0;
    // The hit test is distance minus 0.4 against 1.2 × area. At area 1 the foe at 1.5 is touched
    // (1.1) and the one at 2.5 is not (2.1); at area 2 the radius of 2.4 takes in all three. At
    // 0.05 the radius is 0.06, which misses even the nearest foe (0.1), so no minimum radius
    // applies.
    for (const Case& c : std::vector<Case>{{game::kPlayerLayer, 1, 1.5f},
                                           {game::kPlayerLayer, 2, 2.5f},
                                           {game::kEnemyLayer, 2, 2.5f},
                                           {game::kEnemyLayer, 0.05f, 0}}) {
        game::SO_Unit* type = nullptr;
        auto* pulse = With<game::DamagePulse>(type, c.side);
        pulse->DamageRadius = 1.2f;
        // Each foe hit loses 5, the holder's 10 damage × 0.5.
        pulse->DamageModifer = 0.5f;
        const int foeSide = c.side == game::kPlayerLayer ? game::kEnemyLayer : game::kPlayerLayer;
        pulse->TargetLayers = engine::LayerMask::Of({foeSide});
        game::SO_Unit& foe = cw.Type("foe" + std::to_string(n), foeSide, AttackKind::None, false);
        foe.Health = 100;
        Unit* u = cw.Spawn(*type, {0, 0});
        std::vector<Unit*> foes;
        for (float d : {0.5f, 1.5f, 2.5f}) foes.push_back(cw.Spawn(foe, {d, 0}));
        u->GetComponent<game::DamagePulse>()->Pulse(c.area);
        for (Unit* f : foes) EXPECT_FLOAT_EQ(Lost(f), f->position2D().x <= c.reach ? 5.0f : 0.0f) << n;
        // Clear the field, since the next case spawns at the same spots and leftovers could be hit
        // or could hit back.
        u->gameObject()->SetActive(false);
        for (Unit* f : foes) f->gameObject()->SetActive(false);
        ++n;
    }
}

TEST_F(TimedAbilitiesTest, APulseComesEveryIntervalWithItsOverwriteOrTheOwnersDamageAndSkipsTheFallen) {
    game::SO_Unit* type = nullptr;
    auto* pulse = With<game::DamagePulse>(type);
    pulse->DamageInterval = 0.5f;
    // A set overwrite replaces the owner's damage: each pulse deals 3, not 10.
    pulse->DamageOverwrite = 3;
    pulse->DamageType = DamageTypes::True;
    pulse->TargetLayers = engine::LayerMask::Of({game::kEnemyLayer});
    Unit* inferno = cw.Spawn(*type, {0, 0});
    Unit* foe = cw.Spawn(dummy, {0, 0.5f});
    cw.Run(0.4f);
    // Nothing has landed by 0.4 s, so the first pulse waits a full interval instead of firing at
    // spawn.
    EXPECT_FLOAT_EQ(Lost(foe), 0);
    cw.Run(1.1f);
    EXPECT_FLOAT_EQ(Lost(foe), 9);  // at 0.5, 1 and 1.5 s
    // A negative overwrite switches back to the owner's damage. It is set on the live unit,
    // because changing the template now would come too late for this one.
    inferno->GetComponent<game::DamagePulse>()->DamageOverwrite = -1;
    inferno->GetComponent<game::DamagePulse>()->Pulse(1);
    EXPECT_FLOAT_EQ(Lost(foe), 19);  // the owner's 10 × 1
}

TEST_F(TimedAbilitiesTest, AHealPulseReachesAtLeastOneUnitAndGrowsWithTheAreaBonus) {
    struct Case {
        float radius, area;
        std::vector<bool> healed;  // allies at 0.8, 1.6 and 2.6 (collider radius 0.4)
    };
    int n = 0;
    // The minimum of 1 applies after the area bonus. With radius 0.5 and area 1 the reach is
    // raised to 1, which touches the ally at 0.8 (edge 0.4) but not 1.6 (edge 1.2). With area 3 it
    // is 1.5, so 2.6 (edge 2.2) stays out; raising the radius to 1 first would give 3 and heal
    // that ally too. In the last row 2.3 just covers 2.2.
    for (const Case& c : std::vector<Case>{{0.5f, 1, {true, false, false}},
                                           {0.5f, 3, {true, true, false}},
                                           {1, 2.3f, {true, true, true}}}) {
        game::SO_Unit* type = nullptr;
        auto* pulse = With<game::HealPulse>(type);
        pulse->HealRadius = c.radius;
        pulse->HealAmount = 4;
        pulse->TargetLayers = engine::LayerMask::Of({game::kPlayerLayer});
        Unit* acolyte = cw.Spawn(*type, {0, 0});
        std::vector<Unit*> allies;
        for (float d : {0.8f, 1.6f, 2.6f}) {
            allies.push_back(cw.Spawn(ally, {0, d}));
            // Written straight to hp to wound the ally without going through the damage path; 50
            // of 100 leaves room for the heal of 4.
            allies.back()->Health->hp = 50;
        }
        acolyte->GetComponent<game::HealPulse>()->Pulse(c.area);
        for (size_t i = 0; i < allies.size(); ++i) EXPECT_FLOAT_EQ(allies[i]->Health->GetHP(), c.healed[i] ? 54.0f : 50.0f) << n << " " << i;
        acolyte->gameObject()->SetActive(false);
        for (Unit* a : allies) a->gameObject()->SetActive(false);
        ++n;
    }
}

TEST_F(TimedAbilitiesTest, HealsSparkOnlyOnTheHurtWhileTheWholeAreHealedAllTheSame) {
    auto* spark = cw.Make<game::VFX>("spark");
    game::SO_Unit* type = nullptr;
    auto* pulse = With<game::HealPulse>(type);
    pulse->HealAmount = 4;
    pulse->TargetLayers = engine::LayerMask::Of({game::kPlayerLayer});
    pulse->VFX_HealImpact = spark;
    auto* blast = cw.Make<game::HealBlast>("blast");
    blast->LayersToHeal = pulse->TargetLayers;
    blast->HealRadius = 1;
    blast->HealAmount = 4;
    blast->HealVFX = spark;
    // Collects the positions of the effects found in the scene, so one comparison checks both how
    // many sparks there are and where.
    auto sparks = [&] {
        std::vector<engine::Vector2> at;
        for (game::VFX* v : cw.world.scene().FindObjectsOfType<game::VFX>()) {
            const engine::Vector3 p = v->transform()->position();
            at.push_back({p.x, p.y});
        }
        return at;
    };
    // The same expectations run twice, first for a unit's pulse and then for a spawned burst.
    for (bool burst : {false, true}) {
        // The healer starts 5 units off and moves to the centre only for the pulse, which keeps it
        // outside the burst's radius of 1.
        Unit* healer = cw.Spawn(*type, {0, -5});
        Unit* hurt = cw.Spawn(ally, {0.5f, 0});
        Unit* whole = cw.Spawn(ally, {-0.5f, 0});
        hurt->Health->hp = 50;
        int wholeHeard = 0;
        // Full health hides a heal from the hp value, so the event is what shows that the unhurt
        // ally was healed too.
        whole->Health->OnHeal.AddListener([&](float) { wholeHeard += 1; });
        if (burst) {
            // Spawning is enough: the burst heals once by itself, with no call to Blast.
            cw.factory->SpawnGeneric("blast", blast->gameObject(), {0, 0}, engine::Quaternion::identity());
        } else {
            healer->transform()->SetPosition({0, 0, 0});
            healer->GetComponent<game::HealPulse>()->Pulse(1);
        }
        EXPECT_FLOAT_EQ(hurt->Health->GetHP(), 54) << burst;
        EXPECT_EQ(wholeHeard, 1) << burst;
        EXPECT_EQ(sparks(), (std::vector<engine::Vector2>{{0.5f, 0}})) << burst;
        // Removes this pass's units and spark; a spark left over would show up in the next pass's
        // list.
        cw.factory->KillAllActiveObjects();
    }
}

TEST_F(TimedAbilitiesTest, APulseHealsMoreAfterEachRevivalAndAsAtFirstAfterTheFinalDeath) {
    game::SO_Unit* type = nullptr;
    auto* pulse = With<game::HealPulse>(type);
    pulse->HealAmount = 5;
    // Long enough that no pulse comes due during the test; only the amount matters here.
    pulse->HealInterval = 100;
    CombatWorld::TemplateOf(*type).gameObject()->AddComponent<game::HealPulse_BuffOnRevive>();
    // Three lives give two revivals, so the third kill below is the final death.
    type->Life = 3;
    type->ReviveTime = 0.2f;
    type->ReviveTemplate = cw.MakeGrave("grave");
    Unit* priest = cw.Spawn(*type, {0, 0});
    cw.Step();
    auto* p = priest->GetComponent<game::HealPulse>();
    // Each revival adds the starting 5 again, giving 10 and then 15; doubling would have given 20.
    for (float want : {10.0f, 15.0f}) {
        Kill(priest);
        // Runs past the 0.2 s revive time, so the priest is back before the amount is read and
        // before the next kill.
        cw.Run(0.3f);
        EXPECT_FLOAT_EQ(p->HealAmount, want);
    }
    // No time is stepped here: the final death itself must restore the starting amount.
    Kill(priest);
    EXPECT_FLOAT_EQ(p->HealAmount, 5);
}

TEST_F(TimedAbilitiesTest, AHealBurstTakesTheAreaBonusOnlyOnThePlayersSideAndTopsUpToFullHealth) {
    struct Case {
        int layer;
        float radius;
        float reached;  // allies at 0.3, 1.3 and 2.3
    };
    int n = 0;
    // The allies' near edges lie at 0, 0.9 and 1.9 from the centre. On the player's layer, radius
    // 1 × 2 reaches all three; on the enemy's layer the bonus is ignored and radius 1 stops at the
    // second. Radius 0 still heals the first, whose collider of 0.4 covers the centre from 0.3
    // away.
    for (const Case& c : std::vector<Case>{{game::kPlayerLayer, 1, 2.3f}, {game::kEnemyLayer, 1, 1.3f}, {game::kEnemyLayer, 0, 0.3f}}) {
        auto* blast = cw.Make<game::HealBlast>("blast" + std::to_string(n));
        blast->gameObject()->SetLayer(c.layer);
        blast->LayersToHeal = engine::LayerMask::Of({game::kPlayerLayer});
        blast->HealRadius = c.radius;
        blast->HealAmount = 30;
        std::vector<Unit*> allies;
        for (float d : {0.3f, 1.3f, 2.3f}) {
            allies.push_back(cw.Spawn(ally, {d, 0}));
            allies.back()->Health->hp = 90;
        }
        float heard = 0;
        // Attached before the burst is spawned, so it hears both bursts and keeps the amount of
        // the last one.
        allies[0]->Health->OnHeal.AddListener([&](float amount) { heard = amount; });
        engine::GameObject* go = cw.factory->SpawnGeneric("blast", blast->gameObject(), {0, 0}, engine::Quaternion::identity());
        // The first burst already filled the nearest ally from 90 to 100, so this one meets it at
        // full health. The event must still report the whole 30, not the health actually gained.
        go->GetComponent<game::HealBlast>()->Blast(2);  // a second burst, with the run's bonus at 2
        for (Unit* a : allies) {
            const bool reached = a->position2D().x <= c.reached;
            EXPECT_FLOAT_EQ(a->Health->GetHP(), reached ? 100.0f : 90.0f) << n << " " << a->position2D().x;
        }
        EXPECT_FLOAT_EQ(heard, 30);  // a heal at full health is still a heal
        go->SetActive(false);
        for (Unit* a : allies) a->gameObject()->SetActive(false);
        ++n;
    }
}

// ---- casting on an interval ------------------------------------------------------------------

TEST_F(TimedAbilitiesTest, CastsComeEveryTenthOfASecondAtLeastScatterAtLeastATenthAndWaitOutARevival) {
    game::SO_Unit* type = nullptr;
    auto* cast = With<game::IntervalCast>(type);
    // Zero for both interval and radius drives them to their minimums of 0.1 s and 0.1 units.
    cast->CastInterval = 0;
    cast->SpawnRadius = 0;
    cast->ActionObject = probe;
    type->Life = 2;
    type->ReviveTime = 1;
    type->ReviveTemplate = cw.MakeGrave("grave");
    Unit* lich = cw.Spawn(*type, {1, 1});
    cw.Run(1.0f);
    // One second at 0.1 s per cast gives ten casts; the tolerance of one allows for rounding of
    // the steps.
    EXPECT_NEAR(static_cast<double>(ProbeAction::firings.size()), 10.0, 1.0);
    for (const auto& f : ProbeAction::firings) {
        EXPECT_EQ(f.owner, lich);
        // Each axis is bounded on its own, so the scatter is held to a square around the unit, not
        // a circle.
        EXPECT_LE(std::abs(f.at.x - 1), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(f.at.y - 1), 0.1f + 1e-5f);
    }
    Kill(lich);
    ASSERT_TRUE(lich->Health->isReviving);
    ProbeAction::firings.clear();
    cw.Run(0.8f);
    EXPECT_TRUE(ProbeAction::firings.empty());
    lich->GetComponent<game::IntervalCast>()->CastDuringRevive = true;
    // 0.8 + 0.15 s is still short of the 1 s revive time, so casts seen now come from a unit that
    // is reviving, and the 0.15 s leaves room for at least one at 0.1 s spacing.
    cw.Run(0.15f);
    EXPECT_FALSE(ProbeAction::firings.empty());

    // Scaled by the area bonus, the scatter widens.
    auto* wide = lich->GetComponent<game::IntervalCast>();
    wide->SpawnRadius = 1;
    wide->RadiusScaleWithMutation = true;
    ProbeAction::firings.clear();
    // Called directly with an area bonus of 3, so the scatter bound is 1 × 3. Many casts are
    // needed because a single one may land near the centre; one beyond 2 shows the radius was
    // really scaled.
    for (int i = 0; i < 200; ++i) wide->Cast(3);
    float farthest = 0;
    for (const auto& f : ProbeAction::firings) farthest = std::max({farthest, std::abs(f.at.x - 1), std::abs(f.at.y - 1)});
    EXPECT_GT(farthest, 2.0f);
    EXPECT_LE(farthest, 3.0f + 1e-4f);
}

TEST_F(TimedAbilitiesTest, ACastRidingOnAProjectileActsForTheProjectilesOwner) {
    game::Projectile* orb = cw.MakeProjectile("orb");
    // Nearly stationary, so it stays in flight for the whole test and never reaches the foe 8
    // units away.
    orb->Speed = 0.01f;
    auto* cast = orb->gameObject()->AddComponent<game::IntervalCast>();
    cast->CastInterval = 0.2f;
    cast->ActionObject = probe;
    game::SO_Unit& caster = cw.Type("caster", game::kPlayerLayer, AttackKind::Instant, false);
    Unit* owner = cw.Spawn(caster, {0, 0});
    Unit* foe = cw.Spawn(dummy, {0, 8});
    game::Projectile* shot = cw.factory->SpawnProjectile(orb, engine::Quaternion::identity());
    shot->InitializeProjectile(owner, foe, 1, {0, 1}, owner->TargetLayers);
    cw.Run(0.5f);
    // In 0.5 s, casts fall at 0.2 and 0.4 s. The check stops the test on a mismatch, so the index
    // below cannot run past the list.
    ASSERT_EQ(ProbeAction::firings.size(), 2u);
    EXPECT_EQ(ProbeAction::firings[0].owner, owner);
}

// ---- orbits ---------------------------------------------------------------------------------

struct OrbitTest : TimedAbilitiesTest {
    game::CollisionDamage_ScaleByOwner* bone = nullptr;
    game::SO_Unit* colossus = nullptr;
    game::ObjectOrbiter* orbiter = nullptr;

    void SetUp() override {
        // The base setup must run too: it sets the health of the shared types and clears the
        // recorded firings.
        TimedAbilitiesTest::SetUp();
        bone = cw.Make<game::CollisionDamage_ScaleByOwner>("bone");
        bone->gameObject()->SetLayer(game::kPlayerProjectileLayer);
        auto* collider = bone->gameObject()->AddComponent<engine::CircleCollider2D>();
        collider->radius = 0.2f;
        collider->isTrigger = true;
        // With the colossus's 10 damage, a touch costs 5.
        bone->DamageModifier = 0.5f;
        // Only the template is set up here. Each test spawns its own colossus, so it can still
        // change the amount or tag first.
        orbiter = With<game::ObjectOrbiter>(colossus);
        orbiter->Key = "bone";
        orbiter->ObjToOrbit = bone->gameObject();
        orbiter->AmountToSpawn = 4;
        orbiter->StartRadius = 2;
        orbiter->OrbitSpeed = 90;
    }
    static engine::Vector2 At(const engine::GameObject* go) {
        engine::Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
};

TEST_F(OrbitTest, ObjectsStartEvenlySpacedAndMakeAFullTurnInFourSecondsAtNinetyDegrees) {
    Unit* u = cw.Spawn(*colossus, {1, 2});
    auto* ring = u->GetComponent<game::ObjectOrbiter>();
    ASSERT_EQ(ring->objectsToOrbit.size(), 4u);
    const std::vector<engine::Vector2> start = {{3, 2}, {1, 4}, {-1, 2}, {1, 0}};  // 0, 90, 180, 270 degrees
    // Object i starts at i × 360 / 4 degrees on a circle of radius 2 around (1, 2).
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(At(ring->objectsToOrbit[i].get()).x, start[i].x, 1e-4) << i;
        EXPECT_NEAR(At(ring->objectsToOrbit[i].get()).y, start[i].y, 1e-4) << i;
    }
    cw.Run(1.0f);
    EXPECT_NEAR(At(ring->objectsToOrbit[0].get()).x, 1, 1e-3);  // a quarter turn on
    EXPECT_NEAR(At(ring->objectsToOrbit[0].get()).y, 4, 1e-3);
    cw.Run(3.0f);
    EXPECT_NEAR(At(ring->objectsToOrbit[0].get()).x, 3, 1e-3);
    EXPECT_NEAR(At(ring->objectsToOrbit[0].get()).y, 2, 1e-3);
    // The ring follows its unit.
    u->transform()->SetPosition({-2, 0, 0});
    cw.Step();
    // Only the distance is checked, because the step that moves the ring to its unit also turns it
    // a little.
    EXPECT_NEAR(engine::Vector2::Distance(At(ring->objectsToOrbit[0].get()), {-2, 0}), 2, 1e-3);
}

TEST_F(OrbitTest, TheRingGoesBackToThePoolAtTheFinalDeathAndComesBackWithTheNextSpawn) {
    Unit* u = cw.Spawn(*colossus, {0, 0});
    std::vector<engine::GameObject*> first;
    // Gathered before the kill, so the same objects can be checked afterwards: they must be
    // inactive and pooled.
    for (const auto& r : u->GetComponent<game::ObjectOrbiter>()->objectsToOrbit) first.push_back(r.get());
    Kill(u);
    EXPECT_EQ(cw.factory->PooledGenericCount("bone"), 4u);
    for (engine::GameObject* b : first) EXPECT_FALSE(b->activeSelf());
    Unit* again = cw.Spawn(*colossus, {0, 0});
    // An empty pool shows that the new ring took the four old objects instead of creating more.
    EXPECT_EQ(cw.factory->PooledGenericCount("bone"), 0u);
    EXPECT_EQ(again->GetComponent<game::ObjectOrbiter>()->objectsToOrbit.size(), 4u);
    // Switched off without a final death, it takes its ring with it all the same.
    again->gameObject()->SetActive(false);
    EXPECT_EQ(cw.factory->PooledGenericCount("bone"), 4u);
}

TEST_F(OrbitTest, AreaUnitsGetBiggerObjectsOnAnUnchangedOrbit) {
    colossus->tag = game::MinionTags::Area;
    Unit* u = cw.Spawn(*colossus, {0, 0});
    auto* ring = u->GetComponent<game::ObjectOrbiter>();
    // Spawning has already built a ring. Running this again with a bonus of 1.5 must replace it,
    // so the count stays 4 and does not become 8.
    ring->OnOwnerSpawn(1.5f);
    ASSERT_EQ(ring->objectsToOrbit.size(), 4u);
    EXPECT_FLOAT_EQ(ring->objectsToOrbit[0]->transform()->localScale().x, 1.5f);
    EXPECT_NEAR(At(ring->objectsToOrbit[0].get()).x, 3, 1e-4);  // spawned at 1.5 × the radius
    cw.Step();
    EXPECT_NEAR(engine::Vector2::Distance(At(ring->objectsToOrbit[0].get()), {0, 0}), 2, 1e-3);
    // The first ring went back to the pool and came out again as the new one.
    EXPECT_EQ(cw.world.scene().FindObjectsOfType<game::CollisionDamage_ScaleByOwner>(true).size(), 4u);
}

TEST_F(OrbitTest, EachNewTouchOfAnOrbitingObjectHurtsWithTheOwnersDamage) {
    // A single object makes each loss of health traceable to one pass. It starts at (2, 0) and
    // reaches the foe at (0, 2) after 1 s.
    orbiter->AmountToSpawn = 1;
    Unit* u = cw.Spawn(*colossus, {0, 0});
    Unit* foe = cw.Spawn(dummy, {0, 2});  // a quarter turn from the object's start
    cw.Run(0.7f);
    EXPECT_FLOAT_EQ(Lost(foe), 0);
    cw.Run(0.3f);  // touching from about 0.8 s to 1.2 s
    EXPECT_FLOAT_EQ(Lost(foe), 5);  // 10 × 0.5, once for the touch
    cw.Run(0.5f);
    EXPECT_FLOAT_EQ(Lost(foe), 5);
    // Now at 5 s, one full turn of 4 s after the first contact.
    cw.Run(3.5f);  // a turn later it passes again
    EXPECT_FLOAT_EQ(Lost(foe), 10);
    // No owner, no harm: a pooled object hurts nobody for anyone.
    Kill(u);
    // Placed right on the foe, so contact is certain and only the missing owner can prevent
    // damage.
    auto* loose = cw.factory->SpawnGeneric("bone", bone->gameObject(), {0, 2}, engine::Quaternion::identity());
    cw.Step(3);
    EXPECT_FLOAT_EQ(Lost(foe), 10);
    EXPECT_EQ(loose->GetComponent<game::CollisionDamage_ScaleByOwner>()->owner.get(), nullptr);
}

// ---- spawning on enable -----------------------------------------------------------------------

TEST_F(TimedAbilitiesTest, AnObjectThatSpawnsOnEnableSpawnsEachTimeItComesFromThePool) {
    auto* egg = cw.Make<game::SpawnMinion>("egg");
    egg->MinionToSpawn = &ally;
    // Counts by unit type, so units of other types in the scene do not matter.
    auto count = [&] {
        int n = 0;
        for (Unit* u : cw.world.scene().FindObjectsOfType<Unit>()) n += u->UnitData == &ally ? 1 : 0;
        return n;
    };
    engine::GameObject* go = cw.factory->SpawnGeneric("egg", egg->gameObject(), {2, 3}, engine::Quaternion::identity());
    ASSERT_EQ(count(), 1);
    go->SetActive(false);
    // Deactivating the egg does not stand in for pooling here; it is handed back explicitly so the
    // next spawn can reuse it.
    cw.factory->AddGenericToPool("egg", go);
    // Getting the same pointer back proves reuse, so the second minion comes from enabling the
    // object again, not from creating it.
    EXPECT_EQ(cw.factory->SpawnGeneric("egg", egg->gameObject(), {-1, 4}, engine::Quaternion::identity()), go);
    EXPECT_EQ(count(), 2);
    for (Unit* u : cw.world.scene().FindObjectsOfType<Unit>()) {
        if (u->UnitData != &ally) continue;
        // The scene search promises no order, so either spot is accepted for each minion.
        EXPECT_TRUE(u->position2D() == (engine::Vector2{2, 3}) || u->position2D() == (engine::Vector2{-1, 4}));
    }
}

}  // namespace
