/*
 * Puts buffs and debuffs on units in a small combat world, lets time run, then reads back health,
 * active effects, pool counts and what the probe action recorded. An effect starts as a template;
 * the target's handler holds the live copy and refreshes it on reapplication, and the factory
 * pools it by key once it ends. Since a pooled copy keeps its old settings, cases with different
 * settings use different keys. Tests with several cases switch units off after each one, so that
 * leftovers don't reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/SpriteMask.h"
#include "game/abilities/PetrifyUnit.h"
#include "game/buff_debuff/Buff_FlaskOfEternalRage.h"
#include "game/buff_debuff/Debuff_ChanceToSpawnMinionOnTargetDeath.h"
#include "game/buff_debuff/Debuff_KillOnExpire.h"
#include "game/buff_debuff/Debuff_LivingBomb.h"
#include "game/buff_debuff/Debuff_LoseFlatHealthPerTick.h"
#include "game/buff_debuff/Debuff_LosePercentageHealthPerTick.h"
#include "game/buff_debuff/Debuff_Petrification.h"
#include "game/custom_actions/CA_Explode.h"
#include "tests/game/support/CombatWorld.h"
#include "tests/game/support/ProbeAction.h"

using namespace combattest;
using game::BuffDebuff;
using game::DamageTypes;
using game::Unit;

namespace {

// cw must stay the first member: the initialisers below it call cw.Type and cw.Make, and members
// are built in declaration order. casterType and dummy refer to types registered in cw, so a test
// changes their fields before spawning.
struct BuffDebuffTest : ::testing::Test {
    CombatWorld cw;
    game::SO_Unit& casterType = cw.Type("caster", game::kPlayerLayer, AttackKind::Instant, false);
    game::SO_Unit& dummy = cw.Type("dummy", game::kEnemyLayer, AttackKind::None, false);
    ProbeAction* probe = cw.Make<ProbeAction>("probe");

    void SetUp() override {
        dummy.Health = 1000;
        casterType.Health = 100;
        ProbeAction::firings.clear();
    }
    static void Apply(Unit* target, const BuffDebuff* effect, Unit* caster) {
        target->buffDebuffHandler->AddBuffDebuff(effect, caster);
    }
    // A living bomb that deals `tick` at each application and tick, and fires the probe at its end.
    game::Debuff_LivingBomb* Bomb(const std::string& key, float duration, float tick = 0, float interval = 100) {
        // The default interval of 100 seconds is longer than any run here, so such a bomb hurts at
        // its application and then stays quiet until it ends.
        auto* bomb = cw.Make<game::Debuff_LivingBomb>(key);
        bomb->Duration = duration;
        bomb->TickDamage = tick;
        bomb->DamageTickInterval = interval;
        bomb->DamageType = DamageTypes::True;
        bomb->ExplodeTemplate = probe;
        return bomb;
    }
    static void Kill(Unit* u) { u->Health->Damage(nullptr, 1e6f, DamageTypes::True); }
};

TEST_F(BuffDebuffTest, TimedEffectsExpireWhileInfiniteOnesEndOnlyWithTheirTargetAndBothRunTheirEnd) {
    struct Case {
        float duration;
        bool activeAfterThreeSeconds;
    };
    // A negative duration means no time limit. Three seconds outlast the 1 second bomb, which
    // fires at its expiry, while the infinite one must wait for the kill.
    for (const Case& c : std::vector<Case>{{1.0f, false}, {-1.0f, true}}) {
        ProbeAction::firings.clear();
        // The duration is part of the key, so each case gets its own pool and the count of 1 at
        // the end belongs to that case.
        auto* bomb = Bomb("bomb" + std::to_string(c.duration), c.duration);
        Unit* caster = cw.Spawn(casterType, {0, -5});
        Unit* target = cw.Spawn(dummy, {2, 5});
        Apply(target, bomb, caster);
        target->transform()->SetPosition({3, 6, 0});  // the effect follows its target
        cw.Run(3.0f);
        EXPECT_EQ(target->buffDebuffHandler->activeCount(), c.activeAfterThreeSeconds ? 1u : 0u) << c.duration;
        if (c.activeAfterThreeSeconds) {
            EXPECT_TRUE(ProbeAction::firings.empty());
            target->transform()->SetPosition({4, 7, 0});
            // One step lets the effect catch up with the target's move before the kill, so the end
            // is expected at (4, 7) and not at (3, 6).
            cw.Step();
            Kill(target);
        }
        ASSERT_EQ(ProbeAction::firings.size(), 1u) << c.duration;
        EXPECT_EQ(ProbeAction::firings[0].owner, caster);
        EXPECT_EQ(ProbeAction::firings[0].at, (c.activeAfterThreeSeconds ? engine::Vector2{4, 7} : engine::Vector2{3, 6}));
        EXPECT_EQ(cw.factory->PooledBuffDebuffCount(bomb->Key), 1u);
        target->gameObject()->SetActive(false);
        caster->gameObject()->SetActive(false);
    }
}

TEST_F(BuffDebuffTest, AnotherApplicationRefreshesTheOneEffectOfItsKeyAndStacksUpToItsCount) {
    auto* bomb = Bomb("bomb", 2.0f, 10.0f);
    bomb->StackCount = 3;
    Unit* caster = cw.Spawn(casterType, {0, -5});
    Unit* target = cw.Spawn(dummy, {0, 5});
    std::vector<float> hp;
    // The stack count runs 1, 2, 3 and then stays at its limit of 3, so the four hits are 10, 20,
    // 30 and 30.
    for (int i = 0; i < 4; ++i) {
        Apply(target, bomb, caster);
        hp.push_back(target->Health->GetHP());
    }
    EXPECT_EQ(hp, (std::vector<float>{990, 970, 940, 910}));  // each application hurts by the new stack count
    EXPECT_EQ(target->buffDebuffHandler->activeCount(), 1u);
    BuffDebuff* effect = target->buffDebuffHandler->Find("bomb");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->currStackCount, 3);
    cw.Run(1.5f);
    Apply(target, bomb, caster);  // the full duration again
    cw.Run(1.5f);
    // Of the 2 seconds, 1.5 had passed when the refresh came. Without it the effect would have
    // ended 0.5 seconds later; with it 0.5 seconds are still left here, and the 0.6 below use them
    // up.
    EXPECT_EQ(target->buffDebuffHandler->Find("bomb"), effect);
    cw.Run(0.6f);
    EXPECT_EQ(target->buffDebuffHandler->Find("bomb"), nullptr);
    EXPECT_EQ(effect->currStackCount, 0);
    // Pooled and applied anew, it starts from one stack.
    Apply(target, bomb, caster);
    EXPECT_EQ(target->buffDebuffHandler->Find("bomb"), effect);
    EXPECT_EQ(effect->currStackCount, 1);
}

TEST_F(BuffDebuffTest, EffectsTickOncePerFixedStep) {
    auto* poison = cw.Make<game::Debuff_LoseFlatHealthPerTick>("poison");
    poison->Duration = 10;
    poison->TickDamage = 1;
    // With the interval equal to the step, a countdown that lost a tick to rounding would leave
    // 990 instead of 989.
    poison->DamageTickInterval = cw.world.time().fixedDeltaTime;
    poison->DamageType = DamageTypes::True;
    Unit* target = cw.Spawn(dummy, {0, 5});
    Apply(target, poison, nullptr);
    cw.Step(10);
    EXPECT_FLOAT_EQ(target->Health->GetHP(), 1000 - 11);  // the application, then one tick a step
    EXPECT_NEAR(target->buffDebuffHandler->Find("poison")->currDuration, 10 - 10 * cw.world.time().fixedDeltaTime, 1e-4);
}

TEST_F(BuffDebuffTest, AShareOfMaximumHealthPerStackPerTickWithArmourAndTheLeastHit) {
    struct Case {
        float share;
        float armor;
        float perTick;
    };
    dummy.Health = 200;
    // Shares are of the 200 maximum and multiplied by the two stacks: 0.05 × 200 × 2 = 20. Armour
    // 5 is taken once from that sum, not once per stack, giving 15. The last case comes to 0.4 and
    // is raised to the least hit of 1.
    for (const Case& c : std::vector<Case>{{0.05f, 0, 20}, {0.05f, 5, 15}, {0.001f, 0, 1}}) {
        auto* burn = cw.Make<game::Debuff_LosePercentageHealthPerTick>("burn" + std::to_string(c.share) + std::to_string(c.armor));
        burn->Duration = -1;
        burn->StackCount = 2;
        burn->TickDamage = c.share;
        burn->DamageTickInterval = 0.5f;
        Unit* target = cw.Spawn(dummy, {0, 5});
        target->Health->armor = c.armor;
        Apply(target, burn, nullptr);
        Apply(target, burn, nullptr);
        float before = target->Health->GetHP();
        cw.Run(0.5f);
        EXPECT_FLOAT_EQ(before - target->Health->GetHP(), c.perTick) << c.share << " armour " << c.armor;
        target->gameObject()->SetActive(false);
    }
}

TEST_F(BuffDebuffTest, ARevivingUnitKeepsItsDebuffsWhoseTicksItIgnoresAndWhoseLookHidesMeanwhile) {
    dummy.Life = 2;
    dummy.ReviveTime = 1.0f;
    dummy.ReviveTemplate = cw.MakeGrave("grave");
    auto* poison = cw.Make<game::Debuff_LoseFlatHealthPerTick>("poison");
    poison->Duration = -1;
    poison->TickDamage = 5;
    poison->DamageTickInterval = 0.2f;
    // The look is a child of the template, so the applied copy must hide its own child; shown is
    // taken from the copy, not from the template.
    engine::GameObject* look = cw.library.CreateGameObject("Look", poison->transform());
    poison->ObjectToHideOnMinionRevive = look;
    Unit* target = cw.Spawn(dummy, {0, 5});
    Apply(target, poison, nullptr);
    BuffDebuff* effect = target->buffDebuffHandler->Find("poison");
    engine::GameObject* shown = effect->gameObject()->transform()->children().at(0)->gameObject();
    EXPECT_TRUE(shown->activeSelf());

    Kill(target);
    ASSERT_EQ(target->state, Unit::UnitState::Reviving);
    const float inGrave = target->Health->GetHP();
    // Three tick intervals fit into 0.6 seconds, yet the grave still has 0.4 seconds to go. The
    // next 0.5 complete the revival.
    cw.Run(0.6f);
    EXPECT_EQ(target->buffDebuffHandler->Find("poison"), effect);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(target->Health->GetHP(), inGrave);
    cw.Run(0.5f);
    ASSERT_TRUE(target->IsUnitAlive());
    EXPECT_TRUE(shown->activeSelf());
    cw.Run(0.25f);
    EXPECT_LT(target->Health->GetHP(), 1000);
}

TEST_F(BuffDebuffTest, DeathEndsEveryEffectOnceEvenWhenAnEndKillsTheTarget) {
    // The bomb's blast kills its own target; the death that follows must not set it off again.
    auto* blast = cw.Make<game::CA_Explode>("blast");
    blast->FlatDamageOvewrite = true;
    blast->Damage = 5000;
    blast->DamageType = DamageTypes::True;
    blast->ExplodeRadius = 3;
    blast->TargetLayers = engine::LayerMask::Of({game::kEnemyLayer});
    auto* bomb = Bomb("bomb", 0.2f);
    bomb->ExplodeTemplate = blast;
    auto* flask = cw.Make<game::Buff_FlaskOfEternalRage>("flask");
    flask->Duration = -1;
    flask->UnitToSpawnOnDeath = &casterType;
    dummy.Health = 100;
    game::SO_Unit& bystanderType = cw.Type("bystander", game::kEnemyLayer, AttackKind::None, false);
    // Enough health to outlive two blasts: one leaves 15000, a second would leave 10000.
    bystanderType.Health = 20000;

    Unit* caster = cw.Spawn(casterType, {0, -5});
    Unit* target = cw.Spawn(dummy, {0, 5});
    Unit* bystander = cw.Spawn(bystanderType, {1, 5});
    Apply(target, bomb, caster);
    Apply(target, flask, caster);
    int spawned = 0;
    cw.factory->OnUnitSpawned_Player.AddListener([&](Unit*) { ++spawned; });
    cw.Run(0.5f);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bystander->Health->GetHP(), 15000);  // one blast
    EXPECT_EQ(spawned, 1);                              // the flask's unit rose once
    // A count of 1 also shows that the effect was handed back once, not once for the expiry and
    // again for the death.
    EXPECT_EQ(cw.factory->PooledBuffDebuffCount("bomb"), 1u);
    EXPECT_EQ(cw.factory->PooledBuffDebuffCount("flask"), 1u);
    // The listener holds a reference to the local counter, so it must go before the test returns.
    cw.factory->OnUnitSpawned_Player.RemoveAllListeners();
}

TEST_F(BuffDebuffTest, AUnitSwitchedOffAliveDropsItsEffectsWithoutTheirEnds) {
    auto* bomb = Bomb("bomb", -1);
    Unit* target = cw.Spawn(dummy, {0, 5});
    Apply(target, bomb, nullptr);
    target->gameObject()->SetActive(false);
    EXPECT_TRUE(ProbeAction::firings.empty());
    EXPECT_EQ(cw.factory->PooledBuffDebuffCount("bomb"), 1u);
    // The unit itself is pooled, so the same object comes back; an effect still attached would
    // show up on the new unit.
    Unit* again = cw.Spawn(dummy, {0, 5});
    ASSERT_EQ(again, target);
    EXPECT_EQ(again->buffDebuffHandler->activeCount(), 0u);
}

TEST_F(BuffDebuffTest, TheMinionsRaisedOnATargetsDeathGrowWithTheNecromancersLevel) {
    struct Amount {
        int base, increment, everyX, level, want;
    };
    auto* raise = cw.Make<game::Debuff_ChanceToSpawnMinionOnTargetDeath>("raise");
    // The amount is base + increment × (level / everyX) in whole numbers: 1 + 1 × (12 / 5) = 3,
    // and level 4 gives 1 + 0. An everyX of 0 adds nothing instead of dividing by zero.
    for (const Amount& a : std::vector<Amount>{{1, 1, 5, 12, 3}, {1, 1, 5, 4, 1}, {2, 1, 0, 12, 2}, {1, 0, 5, 12, 1}}) {
        raise->SpawnAmount = a.base;
        raise->SpawnIncrementEveryXNecromancerLevel = a.increment;
        raise->XNecromancerLevel = a.everyX;
        EXPECT_EQ(raise->FinalSpawnAmount(a.level), a.want) << a.base << " " << a.increment << " " << a.everyX << " " << a.level;
    }

    struct Chance {
        int chance;
        bool useLevel;
        int level;
        size_t want;
    };
    int n = 0;
    // Chances are in percent. With useLevel the level replaces the chance, so level 0 raises
    // nobody in spite of the 100, and level 100 is certain and raises 1 + 100 / 5 = 21.
    for (const Chance& c : std::vector<Chance>{{100, false, 12, 3}, {0, false, 12, 0}, {100, true, 0, 0}, {5, true, 100, 21}}) {
        // A pooled effect keeps the fields of its template as they were when it was made.
        raise = cw.Make<game::Debuff_ChanceToSpawnMinionOnTargetDeath>("raise" + std::to_string(n++));
        raise->Duration = -1;
        raise->MinionToSpawn = &casterType;
        raise->SpawnAmount = 1;
        raise->SpawnIncrementEveryXNecromancerLevel = 1;
        raise->XNecromancerLevel = 5;
        raise->ChanceToSpawn = c.chance;
        raise->UseNecromancerLevelAsChance = c.useLevel;
        cw.player->level = c.level;
        std::vector<engine::Vector2> at;
        cw.factory->OnUnitSpawned_Player.AddListener([&](Unit* u) { at.push_back(u->position2D()); });
        Unit* target = cw.Spawn(dummy, {0, 5});
        Apply(target, raise, nullptr);
        Kill(target);
        // Removed before the assertion, because a failing ASSERT returns at once and would leave
        // the listener pointing at a dead vector.
        cw.factory->OnUnitSpawned_Player.RemoveAllListeners();
        ASSERT_EQ(at.size(), c.want) << c.chance << " level " << c.level;
        for (size_t i = 0; i < at.size(); ++i) {
            // The first minion rises exactly where the target died, the others in a ring 0.5 to 1
            // away; the small margin absorbs rounding.
            float d = engine::Vector2::Distance(at[i], {0, 5});
            if (i == 0) EXPECT_FLOAT_EQ(d, 0);
            else EXPECT_TRUE(d >= 0.5f - 1e-4f && d <= 1.0f + 1e-4f) << d;
        }
        for (Unit* u : cw.world.scene().FindObjectsOfType<Unit>()) {
            if (u->UnitData == &casterType) u->gameObject()->SetActive(false);
        }
    }
}

TEST_F(BuffDebuffTest, ADelayedKillNeedsItsCasterAlive) {
    auto* doom = cw.Make<game::Debuff_KillOnExpire>("doom");
    doom->Duration = 0.5f;
    for (bool casterDies : {false, true}) {
        Unit* caster = cw.Spawn(casterType, {0, -5});
        Unit* target = cw.Spawn(dummy, {0, 5});
        Apply(target, doom, caster);
        // The caster dies while the effect is still running, so at expiry there is nobody to do
        // the killing and the target lives on.
        if (casterDies) Kill(caster);
        cw.Run(0.6f);
        EXPECT_EQ(target->Health->GetIsAlive(), casterDies) << casterDies;
        if (!casterDies) {
            EXPECT_EQ(caster->killCounter, 1);
        }
        target->gameObject()->SetActive(false);
        caster->gameObject()->SetActive(false);
    }
}

TEST_F(BuffDebuffTest, APetrifiedUnitLeavesAStatueInItsShapeThatActsAfterItsDelayOnlyInBattle) {
    engine::Sprite look;
    dummy.UnitSprite = &look;
    auto* statue = cw.Make<game::PetrifyUnit>("statue");
    engine::GameObject* group = cw.library.CreateGameObject("Group", statue->transform());
    statue->SpriteGroup = group->transform();
    statue->SpriteMask = group->AddComponent<engine::SpriteMask>();
    statue->TriggerActionDelay = 0.5f;
    statue->CustomAction = probe;
    auto* stone = cw.Make<game::Debuff_Petrification>("stone");
    stone->Duration = -1;
    stone->PetrifyTemplate = statue;
    // The target's animator faces left.
    engine::GameObject* body = cw.library.CreateGameObject("Body", CombatWorld::TemplateOf(dummy).transform());
    // Edited on the template before the first spawn, so the units spawned below carry the body. A
    // negative x scale is the mirror image the statue must take over.
    body->transform()->SetLocalScale({-1, 1, 1});
    CombatWorld::TemplateOf(dummy).SpriteAnimator = body->AddComponent<engine::Animator>();

    // The case that ends the battle has to come second: it leaves the game on the title screen and
    // the statue standing.
    for (bool battleEnds : {false, true}) {
        ProbeAction::firings.clear();
        Unit* caster = cw.Spawn(casterType, {0, -5});
        Unit* target = cw.Spawn(dummy, {2, 4});
        Apply(target, stone, caster);
        Kill(target);
        auto statues = cw.world.scene().FindObjectsOfType<game::PetrifyUnit>();
        ASSERT_EQ(statues.size(), 1u);
        game::PetrifyUnit* s = statues[0];
        EXPECT_EQ(s->transform()->position(), (engine::Vector3{2, 4, 0}));
        EXPECT_EQ(s->SpriteMask->sprite, &look);
        EXPECT_EQ(s->SpriteGroup->localScale(), (engine::Vector3{-1, 1, 1}));
        EXPECT_EQ(s->owningUnit.get(), caster);
        if (battleEnds) cw.gameManager->SetGameState(game::GameState::TitleScreen);
        cw.Run(0.6f);
        if (battleEnds) {
            EXPECT_TRUE(ProbeAction::firings.empty());
            EXPECT_TRUE(s->gameObject()->activeSelf());
        } else {
            ASSERT_EQ(ProbeAction::firings.size(), 1u);
            EXPECT_EQ(ProbeAction::firings[0].at, (engine::Vector2{2, 4}));
            EXPECT_EQ(ProbeAction::firings[0].owner, caster);
            // The statue is pooled under the key of the debuff, not under its own name statue.
            EXPECT_EQ(cw.factory->PooledGenericCount("stone"), 1u);
        }
        caster->gameObject()->SetActive(false);
    }
}

}  // namespace
