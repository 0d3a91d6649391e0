/*
 * Fires projectiles at dummies in a small simulated battle and checks how they fly, hit, crit and
 * end. Settings go onto the template and the unit types first; then units are spawned, a shot is
 * taken from the factory and initialized, and the world is stepped before health, position and
 * flight state are read. Distances, speeds and run times are matched to each other, so changing
 * one means working out the rest again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::DamageTypes;
using game::Projectile;
using game::Unit;
using engine::Vector2;

namespace {

struct ProjectileTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& archer = cw.Type("archer", game::kPlayerLayer, AttackKind::Projectile, false);
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    Projectile* arrow = cw.MakeProjectile("arrow");

    void SetUp() override {
        dummy.Health = 1000;
        archer.ProjectileType = arrow;
        arrow->gameObject()->SetLayer(game::kPlayerProjectileLayer);
    }
    // Starts the shot at the owner's position with the damage given here and the owner's target
    // layers. Units must be spawned and template settings made before the call.
    Projectile* Launch(Unit* owner, Unit* target, float damage = 10) {
        Projectile* p = cw.factory->SpawnProjectile(arrow, engine::Quaternion::identity());
        p->InitializeProjectile(owner, target, damage, owner->position2D(), owner->TargetLayers);
        return p;
    }
    // Makes the template a trigger-collider shot.
    void ColliderShot(int hits) {
        arrow->HitType = Projectile::ProjectileHitType::Collider;
        arrow->HitCount = hits;
        auto* c = arrow->gameObject()->AddComponent<engine::CircleCollider2D>();
        c->radius = 0.1f;
        c->isTrigger = true;
    }
    // Also asked after a shot has ended, which relies on ended shots staying in the pool as
    // inactive objects.
    static bool Flying(const Projectile* p) { return p->_isAlive && p->gameObject()->activeSelf(); }
};

// A HitCount of 0 means no limit. The dummies stand at y = -8, -6, -4 and -2; from -10 at speed 10
// the shot covers about 10 in the one-second run, so it passes all four unless its count runs out,
// and is still short of the target at y = 10.
TEST_F(ProjectileTest, AColliderShotEndsOnItsLastCountedHitOrPassesThroughWithoutALimit) {
    struct Case {
        int hitCount;
        int wantHit;  // of the four units in its path
        bool wantFlying;
    };
    float x = -8;
    for (const Case& c : std::vector<Case>{{3, 3, false}, {0, 4, true}, {1, 1, false}}) {
        arrow = cw.MakeProjectile("arrow" + std::to_string(c.hitCount));
        arrow->gameObject()->SetLayer(game::kPlayerProjectileLayer);
        ColliderShot(c.hitCount);
        arrow->Speed = 10;
        arrow->SeekTarget = false;
        Unit* a = cw.Spawn(archer, {x, -10});
        std::vector<Unit*> line;
        for (int i = 0; i < 4; ++i) line.push_back(cw.Spawn(dummy, {x, -8.0f + 2.0f * i}));
        Unit* far = cw.Spawn(dummy, {x, 10});
        Projectile* p = Launch(a, far);
        cw.Run(1.0f);
        int hitUnits = 0;
        for (Unit* u : line) hitUnits += u->Health->GetHP() < 1000 ? 1 : 0;
        EXPECT_EQ(hitUnits, c.wantHit) << "HitCount " << c.hitCount;
        EXPECT_EQ(Flying(p), c.wantFlying) << "HitCount " << c.hitCount;
        x += 8;
    }
}

// With an attack range of 6 and a travel limit of 4, the player's Range owner gets the larger, 6;
// the Melee owner and the enemy keep 4.
TEST_F(ProjectileTest, APlayerRangedOwnersShotFliesAtLeastItsAttackRange) {
    struct Case {
        int layer;
        game::MinionTags tags;
        float wantTravel;
    };
    int n = 0;
    for (const Case& c : std::vector<Case>{{game::kPlayerLayer, game::MinionTags::Range, 6},
                                           {game::kPlayerLayer, game::MinionTags::Melee, 4},
                                           {game::kEnemyLayer, game::MinionTags::Range, 4}}) {
        game::SO_Unit& owner = cw.Type("owner" + std::to_string(n++), c.layer, AttackKind::Projectile, false);
        owner.tag = c.tags;
        owner.AttackRange = 6;
        arrow->MaxTravelDistance = 4;
        arrow->Speed = 10;
        arrow->SeekTarget = false;
        Unit* o = cw.Spawn(owner, {0, -10});
        Unit* t = cw.Spawn(dummy, {0, 10});
        Projectile* p = Launch(o, t);
        EXPECT_FLOAT_EQ(p->finalMaxTravelDistance, c.wantTravel);
        int reached = 0;
        p->OnReachMaxDistance.AddListener([&](Unit* who) {
            ++reached;
            EXPECT_EQ(who, o);
        });
        float last = -10;
        for (int i = 0; i < 100 && Flying(p); ++i) {
            last = p->transform()->position().y;
            cw.Step();
        }
        EXPECT_EQ(reached, 1);
        // `last` is taken before each step and so misses the final move; 0.2 is added for it. For
        // a wanted travel of 6 the check accepts a `last` between about -4.41 and -3.99.
        EXPECT_NEAR(last + 0.2f - (-10), c.wantTravel, 0.21f);
        // The listener holds references to locals of this round, so it must be gone before the
        // round ends and the pooled shot can be used again.
        p->OnReachMaxDistance.RemoveAllListeners();
        o->gameObject()->SetActive(false);
        t->gameObject()->SetActive(false);
    }
}

// The shot needs 0.5 s to reach the place where its target stood at launch. By then the target is
// 6 to the side, yet it still takes the 10.
TEST_F(ProjectileTest, ANonSeekingShotStrikesItsLivingTargetWhereverItWentOnArrival) {
    arrow->SeekTarget = false;
    arrow->Speed = 10;
    Unit* a = cw.Spawn(archer, {0, 0});
    Unit* t = cw.Spawn(dummy, {0, 5});
    Projectile* p = Launch(a, t);
    t->transform()->SetPosition({6, 5, 0});
    cw.Run(0.6f);
    EXPECT_FALSE(Flying(p));
    EXPECT_FLOAT_EQ(t->Health->GetHP(), 990);
}

TEST_F(ProjectileTest, AShotWhoseTargetDiedLandsOnTheLastKnownPlaceAndHurtsNobody) {
    arrow->Speed = 10;
    int impacts = 0;
    Unit* a = cw.Spawn(archer, {0, 0});
    Unit* t = cw.Spawn(dummy, {0, 5});
    Projectile* p = Launch(a, t);
    cw.Run(0.1f);
    t->Health->Damage(nullptr, 5000, DamageTypes::True);
    cw.Step();                              // the shot sees the death
    Unit* other = cw.Spawn(dummy, {0, 5});  // the same place, and the same pooled object
    (void)impacts;
    cw.Run(0.6f);
    EXPECT_FALSE(Flying(p));
    // The shot must have let go of its target at the death; otherwise the reused object, alive
    // again, would take the 10.
    EXPECT_FLOAT_EQ(other->Health->GetHP(), 1000);
}

TEST_F(ProjectileTest, AnAngleOffsetTurnsEachAimWithinItsBoundsAndANonSeekerKeepsIt) {
    arrow->SeekTarget = false;
    arrow->TargetDirectionAngleOffset = 10;
    arrow->Speed = 1;
    Unit* a = cw.Spawn(archer, {0, 0});
    Unit* t = cw.Spawn(dummy, {0, 8});
    bool someTurn = false;
    for (int i = 0; i < 20; ++i) {
        Projectile* p = Launch(a, t);
        engine::Vector3 d = p->_targetDirection;
        // Swapped arguments make 0 degrees point straight up, the unturned aim from (0, 0) to (0,
        // 8), so the result is the signed offset itself.
        float angle = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
        EXPECT_LE(std::fabs(angle), 10.0f + 1e-3f);
        someTurn = someTurn || std::fabs(angle) > 0.5f;
        cw.Step(3);
        EXPECT_EQ(p->_targetDirection, d);
        p->DestroyProjectile();
    }
    EXPECT_TRUE(someTurn);
}

TEST_F(ProjectileTest, AnInitialRotationFacesTheAimAtLaunchWhateverTheTurningRate) {
    arrow->InitialRotation = true;
    arrow->Speed = 0;
    Unit* a = cw.Spawn(archer, {0, 0});
    struct Case {
        float rotationSpeed;
        Vector2 target;
        float degrees;
    };
    // Angles count from the +x axis: a target straight up gives 90, one to the left 180, one at
    // (4, -4) gives -45. A rate of 0 must still end up facing the target.
    const std::vector<Case> cases = {{5, {0, 8}, 90}, {5, {-6, 0}, 180}, {0, {0, 8}, 90}, {0.5f, {4, -4}, -45}};
    for (const Case& c : cases) {
        Unit* t = cw.Spawn(dummy, c.target);
        Projectile* p = cw.factory->SpawnProjectile(arrow, engine::Quaternion::identity());
        p->RotationSpeed = c.rotationSpeed;  // the pooled shot's own, as its template would give it
        p->InitializeProjectile(a, t, 10, a->position2D(), a->TargetLayers);
        const engine::Quaternion want = engine::Quaternion::AngleZ(c.degrees);
        EXPECT_LT(engine::Quaternion::Angle(p->transform()->rotation(), want), 0.01f)
            << "rate " << c.rotationSpeed << " toward " << c.degrees << ", facing " << p->transform()->rotation().eulerAngles().z;
        p->DestroyProjectile();
        t->gameObject()->SetActive(false);
    }
}

TEST_F(ProjectileTest, ContactsDuringTheCollisionDelayNeverCount) {
    ColliderShot(1);
    arrow->CollisionEnableDelay = 0.3f;
    arrow->Speed = 0.5f;  // stays over the first unit past the delay
    arrow->SeekTarget = false;
    Unit* a = cw.Spawn(archer, {0, 0});
    Unit* touched = cw.Spawn(dummy, {0, 0.2f});
    Unit* far = cw.Spawn(dummy, {0, 12});
    Projectile* p = Launch(a, far);
    // At speed 0.5 the shot is at y = 0.15 when the delay ends and at 0.3 when the run does, still
    // over the unit at 0.2. With a HitCount of 1, a counted contact would have cost health and
    // ended the flight.
    cw.Run(0.6f);
    EXPECT_TRUE(p->canCollide);
    EXPECT_FLOAT_EQ(touched->Health->GetHP(), 1000);
    EXPECT_TRUE(Flying(p));
}

TEST_F(ProjectileTest, AnOwnerWhoDiedForGoodHitsWithoutACritAndTheShotEndsAtOnce) {
    // Five allowed hits leave some to spare, so an end after the first comes from the owner's
    // death, not from the count. A crit would take 30 instead of 10.
    ColliderShot(5);
    archer.CritChance = 1;
    archer.CritDamage = 3;
    arrow->Speed = 10;
    arrow->SeekTarget = false;
    Unit* a = cw.Spawn(archer, {0, 0});
    Unit* first = cw.Spawn(dummy, {0, 2});
    Unit* second = cw.Spawn(dummy, {0, 4});
    Unit* far = cw.Spawn(dummy, {0, 12});
    Projectile* p = Launch(a, far);
    a->Health->Damage(nullptr, 5000, DamageTypes::True);
    cw.Run(0.5f);
    EXPECT_FLOAT_EQ(first->Health->GetHP(), 990);  // direct, no crit
    EXPECT_FLOAT_EQ(second->Health->GetHP(), 1000);
    EXPECT_FALSE(Flying(p));
}

TEST_F(ProjectileTest, ALivingOwnersShotCritsThroughItsAttackSystem) {
    archer.CritChance = 1;
    archer.CritDamage = 3;
    arrow->Speed = 20;
    Unit* a = cw.Spawn(archer, {0, 0});
    Unit* t = cw.Spawn(dummy, {0, 3});
    Launch(a, t);
    cw.Run(0.5f);
    EXPECT_FLOAT_EQ(t->Health->GetHP(), 970);
}

TEST_F(ProjectileTest, AShotLeavingTheFieldIsPooledWithoutEffectsOrEvents) {
    arrow->SeekTarget = false;
    arrow->Speed = 100;
    // Far more than one step's flight, so the range cannot be what ends the shot.
    arrow->MaxTravelDistance = 100;
    Unit* a = cw.Spawn(archer, {0, 20});
    Unit* t = cw.Spawn(dummy, {0, -19});
    Projectile* p = cw.factory->SpawnProjectile(arrow, engine::Quaternion::identity());
    p->InitializeProjectile(a, t, 10, {0, 29}, a->TargetLayers);
    // Must follow the initialization, which sets the aim at the target.
    p->_targetDirection = {0, 1, 0};  // straight out of the top of the field
    int reached = 0;
    p->OnReachMaxDistance.AddListener([&](Unit*) { ++reached; });
    cw.Step();
    EXPECT_FALSE(Flying(p));
    EXPECT_EQ(reached, 0);
    EXPECT_FLOAT_EQ(t->Health->GetHP(), 1000);
    EXPECT_EQ(cw.factory->PooledProjectileCount("arrow"), 1u);
}

}  // namespace
