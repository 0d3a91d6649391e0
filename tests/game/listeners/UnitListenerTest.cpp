/*
 * Checks that listener components turn a unit's combat events into runs of an action, once per
 * event. A listener is put on a unit type's template, so units spawned from that type afterwards
 * carry it. The order is therefore fixed: add the listener, spawn, step a frame so that it
 * subscribes, and only then raise the event. ProbeAction notes each run with its owner and place
 * in a static list, which the tests count; the test with blasts reads hit points instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/custom_actions/CA_Explode.h"
#include "game/listeners/UnitListener_DamageTaken.h"
#include "game/listeners/UnitListener_Death.h"
#include "game/listeners/UnitListener_OnAttack.h"
#include "game/listeners/UnitListener_OnCrit.h"
#include "game/listeners/UnitListener_OnDealDamage.h"
#include "game/listeners/UnitListener_OnRevived.h"
#include "tests/game/support/CombatWorld.h"
#include "tests/game/support/ProbeAction.h"

using namespace combattest;
using game::DamageTypes;
using game::Unit;

namespace {

struct UnitListenerTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& foe = cw.Type("foe", game::kEnemyLayer, AttackKind::None, false);
    ProbeAction* probe = cw.Make<ProbeAction>("probe");

    void SetUp() override {
        // Enough health for the foe to outlast the small hits these tests deal, so its death never
        // mixes into the counts.
        foe.Health = 1000;
        // The list is static and would carry firings over from the previous test.
        ProbeAction::firings.clear();
    }
    // A unit type whose template carries the listener L.
    template <class L>
    L* Listening(game::SO_Unit& type) {
        // The listener goes on the template, not on a living unit, so this must be called before
        // the type is spawned.
        auto* l = CombatWorld::TemplateOf(type).gameObject()->AddComponent<L>();
        l->ActionObject = probe;
        // Returned so that a test can change the chance or replace the probe with another action,
        // again before spawning.
        return l;
    }
};

TEST_F(UnitListenerTest, EachListenerFiresOnceForEveryRaiseOfItsEvent) {
    struct Case {
        std::string name;
        std::function<void(CombatWorld&, game::SO_Unit&)> addListener;
        std::function<void(Unit* self, Unit* foe)> raise;  // raises the event once
    };
    const std::vector<Case> cases = {
        {"DamageTaken", [this](CombatWorld&, game::SO_Unit& t) { Listening<game::UnitListener_DamageTaken>(t); },
         [](Unit* self, Unit* f) { self->Health->Damage(f, 3, DamageTypes::Normal); }},
        {"OnAttack", [this](CombatWorld&, game::SO_Unit& t) { Listening<game::UnitListener_OnAttack>(t); },
         [](Unit* self, Unit* f) {
             // The two raises follow each other without a frame between them, so the cooldown is
             // cleared by hand to let both attacks through.
             self->AttackStyle->isAttackOnCooldown = false;
             self->AttackStyle->Attack(f);
         }},
        {"OnDealDamage", [this](CombatWorld&, game::SO_Unit& t) { Listening<game::UnitListener_OnDealDamage>(t); },
         [](Unit* self, Unit* f) { self->AttackStyle->DealDamage(f, 2, DamageTypes::Normal); }},
        {"OnRevived", [this](CombatWorld&, game::SO_Unit& t) { Listening<game::UnitListener_OnRevived>(t); },
         [](Unit* self, Unit*) { self->Health->OnRevived.Invoke(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        ProbeAction::firings.clear();
        // Each case gets a type of its own with a single listener, so the two firings can only
        // come from the listener under test.
        game::SO_Unit& type = cw.Type("self" + std::to_string(n++), game::kPlayerLayer, AttackKind::Instant, false);
        type.Health = 100;
        c.addListener(cw, type);
        Unit* self = cw.Spawn(type, {1, 2});
        Unit* f = cw.Spawn(foe, {1, 3});
        cw.Step();  // the listener subscribes on its first frame
        c.raise(self, f);
        c.raise(self, f);
        // Asserted rather than expected, because the lines below index into the list.
        ASSERT_EQ(ProbeAction::firings.size(), 2u) << c.name;
        EXPECT_EQ(ProbeAction::firings[0].owner, self) << c.name;
        EXPECT_EQ(ProbeAction::firings[0].at, (engine::Vector2{1, 2})) << c.name;
        // Pooled, its unit fires nothing.
        self->gameObject()->SetActive(false);
        // The event is raised on the switched-off unit itself, and the count has to stay at 2.
        c.raise(self, f);
        EXPECT_EQ(ProbeAction::firings.size(), 2u) << c.name;
        f->gameObject()->SetActive(false);
    }
}

TEST_F(UnitListenerTest, ADeathListenerFiresAtEachLifeLostWhereTheUnitFell) {
    game::SO_Unit& zombie = cw.Type("zombie", game::kPlayerLayer, AttackKind::Instant, false);
    // Two lives: the first death leads to a revival after 0.5 s, the second is final and leaves
    // the unit switched off.
    zombie.Life = 2;
    zombie.ReviveTime = 0.5f;
    zombie.ReviveTemplate = cw.MakeGrave("grave");
    Listening<game::UnitListener_Death>(zombie);
    Unit* z = cw.Spawn(zombie, {0, 0});
    cw.Step();
    // Moved away from its spawn point, so that the recorded place can only be the one where it
    // fell.
    z->transform()->SetPosition({2, 3, 0});
    z->Health->Damage(nullptr, 1e6f, DamageTypes::True);
    ASSERT_EQ(ProbeAction::firings.size(), 1u);
    // Runs 0.1 s past the revive time, so that the second blow meets a living unit.
    cw.Run(0.6f);
    z->transform()->SetPosition({-4, 1, 0});
    z->Health->Damage(nullptr, 1e6f, DamageTypes::True);
    ASSERT_EQ(ProbeAction::firings.size(), 2u);
    // Read after the unit has moved on and died again: the first firing must have kept its own
    // copy of the position.
    EXPECT_EQ(ProbeAction::firings[0].at, (engine::Vector2{2, 3}));
    EXPECT_EQ(ProbeAction::firings[1].at, (engine::Vector2{-4, 1}));
    EXPECT_FALSE(z->gameObject()->activeSelf());
}

TEST_F(UnitListenerTest, AHitTakenFiresByChanceAndEveryKindOfHitCounts) {
    struct Case {
        int chance;
        size_t firedOfTen;
    };
    int n = 0;
    // Only the certain ends of the chance are used, so the counts are exact: 100 fires on each of
    // the ten hits, 0 and below on none.
    for (const Case& c : std::vector<Case>{{100, 10}, {0, 0}, {-5, 0}}) {
        ProbeAction::firings.clear();
        game::SO_Unit& type = cw.Type("hit" + std::to_string(n++), game::kPlayerLayer, AttackKind::Instant, false);
        Listening<game::UnitListener_DamageTaken>(type)->ChanceToTrigger = c.chance;
        type.Health = 1000;
        Unit* self = cw.Spawn(type, {0, 0});
        self->Health->armor = 50;
        cw.Step();
        for (int i = 0; i < 5; ++i) self->Health->Damage(nullptr, 3, DamageTypes::Normal);  // 1 each after armour
        for (int i = 0; i < 5; ++i) self->Health->Damage(nullptr, 3, DamageTypes::BuffDebuff);
        EXPECT_EQ(ProbeAction::firings.size(), c.firedOfTen) << c.chance;
        self->gameObject()->SetActive(false);
    }
}

TEST_F(UnitListenerTest, AnActionWhoseHitsRaiseItsOwnListenersEventFiresOnce) {
    // Each hit the unit deals sets off a blast the unit deals: one blast per hit, not a chain.
    auto* blast = cw.Make<game::CA_Explode>("blast");
    // The blast reaches the enemy layer only, and the retort below the player layer only, so
    // neither harms the unit that sets it off.
    blast->TargetLayers = engine::LayerMask::Of({game::kEnemyLayer});
    blast->ExplodeRadius = 2;
    game::SO_Unit& brute = cw.Type("brute", game::kPlayerLayer, AttackKind::Instant, false);
    brute.Damage = 5;
    Listening<game::UnitListener_OnDealDamage>(brute)->ActionObject = blast;
    // Two such units hitting each other on every hit taken would feed each other the same way.
    game::SO_Unit& thorn = cw.Type("thorn", game::kEnemyLayer, AttackKind::Instant, false);
    thorn.Health = 1000;
    auto* retort = cw.Make<game::CA_Explode>("retort");
    retort->TargetLayers = engine::LayerMask::Of({game::kPlayerLayer});
    Listening<game::UnitListener_DamageTaken>(thorn)->ActionObject = retort;
    Unit* b = cw.Spawn(brute, {0, 0});
    // Set on the spawned unit, so that the loss from the retorts is measured from a known 1000.
    b->Health->hp = b->Health->maxHP = 1000;
    Unit* t = cw.Spawn(thorn, {0, 1});
    cw.Step();
    // The hit takes the thorn from 1000 to 995 and sets off a blast of 5, which leaves 990. That
    // blast is also damage dealt by the brute, so the listener must not answer it while its action
    // is still running.
    b->AttackStyle->DealDamage(t, 5, DamageTypes::Normal);
    EXPECT_FLOAT_EQ(t->Health->GetHP(), 990);  // the hit and one blast
    EXPECT_FLOAT_EQ(b->Health->GetHP(), 1000 - 2);  // one retort for each of the two hits taken
}

TEST_F(UnitListenerTest, CritsWithinATenthOfASecondFireTheCritListenerOnce) {
    game::SO_Unit& brute = cw.Type("brute", game::kPlayerLayer, AttackKind::Instant, false);
    // Every hit is a crit, which leaves the cooldown as the only reason for a missing firing.
    brute.CritChance = 1;
    auto* listener = Listening<game::UnitListener_OnCrit>(brute);
    (void)listener;
    Unit* b = cw.Spawn(brute, {0, 0});
    Unit* f = cw.Spawn(foe, {0, 1});
    cw.Step();
    b->AttackStyle->DealDamage(f, 1, DamageTypes::Normal);
    // Still inside the tenth of a second that the first crit opened, so the second crit is
    // swallowed.
    cw.Step(2);
    b->AttackStyle->DealDamage(f, 1, DamageTypes::Normal);
    EXPECT_EQ(ProbeAction::firings.size(), 1u);
    cw.Run(0.1f);
    b->AttackStyle->DealDamage(f, 1, DamageTypes::Normal);
    EXPECT_EQ(ProbeAction::firings.size(), 2u);
    // Pooled during its cooldown, the unit starts its next life without one.
    b->gameObject()->SetActive(false);
    // The pool must hand back the same unit, or the next check would say nothing about a cooldown
    // left over from its former life.
    ASSERT_EQ(cw.Spawn(brute, {0, 0}), b);
    // No step comes between the spawn and this hit, so the listener has to be ready again when
    // Spawn returns.
    b->AttackStyle->DealDamage(f, 1, DamageTypes::Normal);
    EXPECT_EQ(ProbeAction::firings.size(), 3u);
}

}  // namespace
