/*
 * Checks the special projectile kinds, such as blasts, boomerangs, bouncing shots and beams,
 * together with the debuffs, child objects and listeners a shot can carry. Templates are built in
 * the world's library, given their settings, and launched as copies through the factory; the tests
 * then step the world and compare health lost and positions with values worked out by hand.
 * Dummies start at 1000 health, so a loss tells how many hits of 10 landed. Where a test loops
 * over cases, it uses a new template key each time and keeps the units of different rounds apart,
 * by lanes or by switching the old ones off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/buff_debuff/Debuff_LoseFlatHealthPerTick.h"
#include "game/projectile/ProjectileAddon_NoRotateKeepOffset.h"
#include "game/projectile/ProjectileListener_Destination.h"
#include "game/projectile/Projectile_AOE.h"
#include "game/projectile/Projectile_Barrage.h"
#include "game/projectile/Projectile_Boomerang.h"
#include "game/projectile/Projectile_Bounce.h"
#include "game/projectile/Projectile_MovingBeam.h"
#include "game/projectile/Projectile_Sine.h"
#include "tests/game/support/CombatWorld.h"
#include "tests/game/support/ProbeAction.h"

using namespace combattest;
using game::DamageTypes;
using game::Projectile;
using game::Unit;
using engine::Vector2;

namespace {

struct VariantTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& shooter = cw.Type("shooter", game::kPlayerLayer, AttackKind::Projectile, false);
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);

    void SetUp() override {
        dummy.Health = 1000;
        // The list of firings is static and outlives the fixture, so it is emptied here or a test
        // would count the firings of an earlier one.
        ProbeAction::firings.clear();
    }
    // A projectile template of kind P on the player's projectile layer.
    template <class P>
    P* Make(const std::string& key, float speed = 10) {
        engine::GameObject* go = cw.library.CreateGameObject(key);
        go->SetLayer(game::kPlayerProjectileLayer);
        P* p = go->AddComponent<P>();
        p->Key = key;
        p->Speed = speed;
        return p;
    }
    // Turns a template into a trigger-collider shot. Call it once per template and before the
    // launch, since it adds a new collider each time.
    static void Touching(Projectile* p, float radius = 0.2f) {
        p->HitType = Projectile::ProjectileHitType::Collider;
        auto* c = p->gameObject()->AddComponent<engine::CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = true;
    }
    template <class P>
    P* Launch(const P* proto, Unit* owner, Unit* target, float damage = 10) {
        P* p = cw.factory->SpawnProjectile(proto, engine::Quaternion::identity());
        p->InitializeProjectile(owner, target, damage, owner->position2D(), owner->TargetLayers);
        return p;
    }
    // Holds only for units whose type has 1000 health, the value SetUp gives the dummies.
    float Lost(const Unit* u) const { return 1000 - u->Health->GetHP(); }
    static bool Flying(const Projectile* p) { return p->_isAlive && p->gameObject()->activeSelf(); }
};

TEST_F(VariantTest, ABlastsRadiusDependsOnItsSideTheOverwriteAndTheOwnersArea) {
    struct Case {
        bool playerSide;
        float overwrite;
        float attackArea;
        float want;
    };
    shooter.tag = game::MinionTags::Area;
    int n = 0;
    // On the player's side the wanted radius is the largest of the overwrite, the owner's area and
    // a floor of 0.1: 0.5 against 1 gives 1, and 0 against 0.05 gives 0.1. Off that side the
    // overwrite stands alone, so 0.5 wins over an area of 3.
    for (const Case& c : std::vector<Case>{{true, 0.5f, 1, 1}, {true, 2, 1, 2}, {true, 0, 0.05f, 0.1f},
                                           {true, 0, 3, 3}, {false, 0.5f, 3, 0.5f}}) {
        shooter.AttackArea = c.attackArea;
        auto* ball = Make<game::Projectile_AOE>("ball" + std::to_string(n++));
        ball->HitRadiusOverwrite = c.overwrite;
        // The side is taken from the shot's own layer here; the owner is a player unit in all the
        // cases.
        if (!c.playerSide) ball->gameObject()->SetLayer(0);
        Unit* s = cw.Spawn(shooter, {0, -5});
        Unit* t = cw.Spawn(dummy, {0, 5});
        auto* p = Launch(ball, s, t);
        EXPECT_FLOAT_EQ(p->BlastRadius(), c.want) << n;
        p->DestroyProjectile();
        s->gameObject()->SetActive(false);
        t->gameObject()->SetActive(false);
    }
}

TEST_F(VariantTest, ABlastWithOneHitStrikesEveryoneItCatchesThenEnds) {
    auto* ball = Make<game::Projectile_AOE>("ball");
    ball->HitRadiusOverwrite = 1.5f;
    Unit* s = cw.Spawn(shooter, {0, -5});
    Unit* t = cw.Spawn(dummy, {0, 3});
    // These two stand about 0.89 and 0.73 from the target, inside the radius of 1.5, while the one
    // at (3, 3) is 3 away.
    std::vector<Unit*> around = {cw.Spawn(dummy, {0.8f, 2.6f}), cw.Spawn(dummy, {-0.7f, 2.8f})};
    Unit* outside = cw.Spawn(dummy, {3, 3});
    auto* p = Launch(ball, s, t);
    cw.Run(1.0f);
    EXPECT_FALSE(Flying(p));
    for (Unit* u : {t, around[0], around[1]}) EXPECT_FLOAT_EQ(Lost(u), 10);
    EXPECT_FLOAT_EQ(Lost(outside), 0);
    // Nobody in reach: the burst only ends the shot.
    t->gameObject()->SetActive(false);
    for (Unit* u : around) u->gameObject()->SetActive(false);
    Unit* lone = cw.Spawn(dummy, {0, 3});
    p = Launch(ball, s, lone);
    lone->transform()->SetPosition({6, 3, 0});
    // Set on the launched copy, so the blast goes off at the old aim, 6 away from the dummy.
    // Unlike a plain non-seeking shot, a blast hurts by place and not by target.
    p->SeekTarget = false;
    cw.Run(1.0f);
    EXPECT_FALSE(Flying(p));
    EXPECT_FLOAT_EQ(Lost(lone), 0);
}

TEST_F(VariantTest, ABoomerangTurnsAtItsRangeAndComesBackToWhereItsOwnerIsNowHittingOnTheWayOutAndBack) {
    auto* rang = Make<game::Projectile_Boomerang>("rang", 8);
    Touching(rang);
    // No limit on hits, so the shot can pass through the unit in its path and strike it again on
    // the return.
    rang->HitCount = 0;
    rang->MaxTravelDistance = 4;
    rang->RotateToFaceTarget = true;  // switched off by the launch
    Unit* s = cw.Spawn(shooter, {0, -5});
    Unit* t = cw.Spawn(dummy, {0, 5});
    Unit* inPath = cw.Spawn(dummy, {0, -3});
    auto* p = Launch(rang, s, t);
    EXPECT_FALSE(p->RotateToFaceTarget);
    float farthest = -5;
    // The farthest point is followed only while the shot is outbound; the step limit keeps a shot
    // that never turns from hanging the test.
    for (int i = 0; i < 60 && p->state == game::Projectile_Boomerang::BoomerangState::Launch; ++i) {
        cw.Step();
        farthest = std::max(farthest, p->transform()->position().y);
    }
    EXPECT_NEAR(farthest, -1, 0.2f);  // 4 from the owner
    s->transform()->SetPosition({0, -7, 0});  // the owner stepped back; the boomerang follows it home
    for (int i = 0; i < 100 && Flying(p); ++i) cw.Step();
    EXPECT_FALSE(Flying(p));
    EXPECT_LE(Vector2::Distance(p->position2D(), {0, -7}), 0.5f);
    EXPECT_LT(p->position2D().y, -6);
    EXPECT_FLOAT_EQ(Lost(inPath), 20);  // once out, once back
    // The target at y = 5 lies beyond the turning point at -1, so being aimed at costs it nothing.
    EXPECT_FLOAT_EQ(Lost(t), 0);
}

TEST_F(VariantTest, ABouncingShotLeapsFromUnitToUnitWhileItHasHitsAndSomeoneIsNear) {
    struct Case {
        int hitCount;
        int bonusChance;
        std::vector<float> wantLost;  // of the four units in a chain, 2 apart
    };
    // Each hit uses up one of the count: 3 hits reach three units, and 2 with the bonus of 2 reach
    // all four. With no limit the first dummy takes 10 again and again until its 1000 are gone.
    // Losses of exactly 10 also show that the shot does not leap back to a unit it has already
    // struck.
    const std::vector<Case> cases = {
        {3, 0, {10, 10, 10, 0}},
        {1, 0, {10, 0, 0, 0}},
        {2, 100, {10, 10, 10, 10}},  // two more hits won at the launch
        {0, 0, {1000, 0, 0, 0}},     // unlimited: strikes its target every step, never bounces
    };
    int n = 0;
    float x = -8;
    for (const Case& c : cases) {
        auto* web = Make<game::Projectile_Bounce>("web" + std::to_string(n++));
        web->HitCount = c.hitCount;
        // Reaches the next unit, 2 away, but not the one after it at 4, nor the neighboring lane
        // at 5.
        web->BounceSearchRadius = 2.5f;
        web->BonusHitCountChance = c.bonusChance;
        web->BonusHitCount = 2;
        Unit* s = cw.Spawn(shooter, {x, -8});
        std::vector<Unit*> chain;
        for (int i = 0; i < 4; ++i) chain.push_back(cw.Spawn(dummy, {x, 2.0f * i}));
        auto* p = Launch(web, s, chain[0]);
        cw.Run(3.0f);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Lost(chain[i]), c.wantLost[i]) << n << " unit " << i;
        if (c.hitCount > 0) {
            EXPECT_FALSE(Flying(p)) << n;
        }
        p->DestroyProjectile();
        x += 5;
    }
}

TEST_F(VariantTest, ABouncingShotPicksAnyOfSeveralCandidates) {
    auto* web = Make<game::Projectile_Bounce>("web", 40);
    web->HitCount = 2;
    Unit* s = cw.Spawn(shooter, {0, -8});
    Unit* first = cw.Spawn(dummy, {0, 0});
    std::vector<Unit*> next = {cw.Spawn(dummy, {1.5f, 1}), cw.Spawn(dummy, {-1.5f, 1})};
    std::vector<int> picked(2, 0);
    for (int i = 0; i < 30; ++i) {
        auto* p = Launch(web, s, first);
        // Steps only until the shot changes its target, so the choice can be read before the
        // second hit ends the flight. A HitCount of 2 allows exactly one leap.
        for (int k = 0; k < 60 && p->_target.get() == first && Flying(p); ++k) cw.Step();
        for (int k = 0; k < 2; ++k) picked[k] += p->_target.get() == next[k] ? 1 : 0;
        p->DestroyProjectile();
    }
    // If both were equally likely, one of them would be missed in all 30 launches about once in
    // 500 million runs. The first dummy loses 300 at most over the launches, so it stays alive as
    // a target.
    EXPECT_GT(picked[0], 0);
    EXPECT_GT(picked[1], 0);  // the last listed is as eligible as the first
}

TEST_F(VariantTest, ABeamBurnsWhatItSweepsAcrossAndIsDrawnEvenWithoutDamage) {
    struct Case {
        float beamDamage;
        float wantLost;
    };
    int n = 0;
    for (const Case& c : std::vector<Case>{{4, 8}, {0, 0}}) {
        auto* beam = Make<game::Projectile_MovingBeam>("beam" + std::to_string(n++), 2);
        beam->SeekTarget = false;
        beam->BeamDamage = c.beamDamage;
        beam->BeamTickInterval = 0.5f;
        beam->Beam = beam->gameObject()->AddComponent<engine::LineRenderer>();
        float x = n * 6.0f - 9;
        Unit* s = cw.Spawn(shooter, {x, -6});
        Unit* t = cw.Spawn(dummy, {x + 8, -6});
        // The beam reaches this unit only as the shot flies on away from its owner.
        Unit* swept = cw.Spawn(dummy, {x + 1.5f, -6.2f});
        auto* p = Launch(beam, s, t);
        cw.Run(0.55f);
        // At speed 2 the shot is about 1.1 from its owner after 0.55 s, so the beam has not yet
        // reached the unit at 1.5 and the first tick misses it.
        EXPECT_FLOAT_EQ(Lost(swept), 0);
        cw.Run(1.0f);
        EXPECT_TRUE(Flying(p));
        // By 1.55 s the shot is about 3.1 out, and the ticks at 1.0 and 1.5 s both find the unit
        // on the beam: 2 times 4 is 8.
        EXPECT_FLOAT_EQ(Lost(swept), c.wantLost) << c.beamDamage;
        auto* line = p->Beam.get();
        // Point 0 follows the shot and point 1 its owner. This is checked in the case without
        // damage too, as drawing must not depend on it.
        EXPECT_EQ(line->GetPosition(0), p->transform()->position());
        EXPECT_EQ(line->GetPosition(1), s->transform()->position());
        EXPECT_FLOAT_EQ(Lost(t), 0);
        // An owner down ends the beam.
        s->Health->Damage(nullptr, 1e6f, DamageTypes::True);
        cw.Step();
        EXPECT_FALSE(Flying(p));
    }
}

TEST_F(VariantTest, AWavyShotIsPushedSidewaysEachStepBySineOfItsGrowingAngle) {
    auto* wave = Make<game::Projectile_Sine>("wave", 5);
    wave->SeekTarget = false;
    wave->Magnitude = 0.1f;
    wave->Frequency = 20;
    Unit* s = cw.Spawn(shooter, {0, -8});
    Unit* t = cw.Spawn(dummy, {0, 8});
    auto* p = Launch(wave, s, t);
    EXPECT_GE(p->sineAngle, 0);
    EXPECT_LE(p->sineAngle, 90);
    const float dt = cw.world.time().fixedDeltaTime;
    // The starting angle is set by the launch, within 0 to 90, so the model has to read it from
    // the shot instead of assuming a value.
    float angle = p->sineAngle, x = 0, y = -8;
    bool left = false, right = false;
    for (int i = 0; i < 40; ++i) {
        cw.Step();
        y += 5 * dt;
        // The sine uses the angle from before this step's growth. Moving the next line above this
        // one would put the model one step ahead of the shot.
        x += -0.1f * std::sin(angle * 20);  // straight up: a quarter turn anticlockwise is -x
        angle += dt;
        EXPECT_NEAR(p->transform()->position().x, x, 1e-3f) << i;
        EXPECT_NEAR(p->transform()->position().y, y, 1e-3f) << i;
        left = left || x < -0.05f;
        right = right || x > 0.05f;
    }
    EXPECT_TRUE(left && right);
}

TEST_F(VariantTest, AVolleyMissileLeavesBackwardsAndCurvesOntoItsTarget) {
    auto* missile = Make<game::Projectile_Barrage>("missile", 6);
    missile->RotateToFaceTarget = true;
    missile->RotationSpeed = 4;
    missile->HitRange = 0.4f;
    Unit* s = cw.Spawn(shooter, {0, -6});
    Unit* t = cw.Spawn(dummy, {0, 2});
    auto* p = Launch(missile, s, t);
    // The shot's nose is its local +x axis. The target is straight up, so facing away from it
    // gives a y of -1.
    EXPECT_NEAR(p->transform()->right().y, -1, 1e-4f);  // nose away from the target
    cw.Step();
    EXPECT_LT(p->transform()->position().y, -6);
    // The missile turns at a limited rate and needs a long arc to come around, so the loop gives
    // it up to 400 steps and stops at the hit.
    for (int i = 0; i < 400 && Flying(p); ++i) cw.Step();
    EXPECT_FALSE(Flying(p));
    EXPECT_FLOAT_EQ(Lost(t), 10);
}

TEST_F(VariantTest, ShotsCarryTheirDebuffsOnTheirOwnersBehalf) {
    auto* poison = cw.Make<game::Debuff_LoseFlatHealthPerTick>("poison");
    poison->Duration = 5;
    auto* dart = Make<Projectile>("dart", 20);
    dart->DebuffsOnHit = {poison};
    Unit* s = cw.Spawn(shooter, {0, -2});
    Unit* t = cw.Spawn(dummy, {0, 2});
    Launch(dart, s, t);
    // The dart covers its 4 units in 0.2 s, and the debuff lasts 5 s, so it is still on the target
    // when looked up.
    cw.Run(0.5f);
    game::BuffDebuff* effect = t->buffDebuffHandler->Find("poison");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->caster.get(), s);
}

TEST_F(VariantTest, AChildKeepsUprightAtItsOffsetAndTheRangesEndFiresAnAction) {
    auto* bolt = Make<Projectile>("bolt", 10);
    bolt->SeekTarget = false;
    bolt->RotateToFaceTarget = true;
    bolt->MaxTravelDistance = 3;
    engine::GameObject* glow = cw.library.CreateGameObject("Glow", bolt->transform());
    glow->transform()->SetLocalPosition({0, -0.3f, 0});
    glow->AddComponent<game::ProjectileAddon_NoRotateKeepOffset>();
    auto* listener = bolt->gameObject()->AddComponent<game::ProjectileListener_Destination>();
    listener->ProjectileToListen = bolt;
    listener->ActionObject = cw.Make<ProbeAction>("burst");
    Unit* s = cw.Spawn(shooter, {0, 0});
    Unit* t = cw.Spawn(dummy, {8, 0});  // to the right: the bolt turns a quarter turn clockwise
    auto* p = Launch(bolt, s, t);
    cw.Step(2);
    engine::Transform* child = p->transform()->children().at(0);
    // The parent has turned to face right, so a plain child would have turned too and its offset
    // would have swung to the side. The child must stay unrotated and 0.3 below the shot in world
    // terms.
    EXPECT_NEAR(child->rotation().z, 0, 1e-5f);
    EXPECT_NEAR(child->position().x, p->transform()->position().x, 1e-5f);
    EXPECT_NEAR(child->position().y, p->transform()->position().y - 0.3f, 1e-5f);
    for (int i = 0; i < 40 && Flying(p); ++i) cw.Step();
    // Exactly one firing: the end of the range counts once, at about 3 from the start, and the
    // action is credited to the shooter.
    ASSERT_EQ(ProbeAction::firings.size(), 1u);
    EXPECT_EQ(ProbeAction::firings[0].owner, s);
    EXPECT_NEAR(ProbeAction::firings[0].at.x, 3, 0.21f);
}

}  // namespace
