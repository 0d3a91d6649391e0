/*
 * Checks what the player reads about health and the balance of a battle. The text and bar
 * arithmetic is tested first through static functions on plain numbers. The components are then
 * driven by real units in a combat world, where damage, healing, spawning and a change of game
 * state must reach the widgets without the test updating them. A component's widgets have to be
 * wired before the first unit is spawned.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/HealthBar.h"
#include "game/ui/UI_UnitCounter.h"
#include "tests/game/support/CombatWorld.h"

using namespace combattest;
using game::DamageTypes;
using game::HealthBar;
using game::Unit;

namespace {

TEST(HealthBarText, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float hp, maxHP;
        const char* text;
        float bar;
    };
    // 12.5 becoming 12 and 0.5 becoming 0 tell this rounding from the usual half-up, which would
    // give 13 and 1. The percentage comes from the unrounded health: 37.5 of 50 is 75%, not the
    // 76% that 38 would give.
    const std::vector<Case> cases = {
        {37.5f, 50, "38 / 50 (75%)", 0.75f},
        {12.5f, 50, "12 / 50 (25%)", 0.25f},
        {50, 50, "50 / 50 (100%)", 1},
        {0.5f, 1, "0 / 1 (50%)", 0.5f},
        {1.5f, 3, "2 / 3 (50%)", 0.5f},
        {0, 0, "0 / 0 (0%)", 0},  // the maximum counts as at least 0.1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HealthBar::FormatHealth(c.hp, c.maxHP), c.text);
        EXPECT_FLOAT_EQ(HealthBar::BarValue(c.hp, c.maxHP), c.bar);
    }
}

TEST(HealthBarOnUnit, FollowsHitsAndShowsDeadWhenItsUnitIsPooled) {
    CombatWorld cw;
    game::SO_Unit& t = cw.Type("zombie", game::kPlayerLayer, AttackKind::Instant, false);
    t.Health = 50;
    // The template gets a bar with its widgets, as content gives one.
    engine::GameObject* proto = const_cast<engine::GameObject*>(t.UnitTemplate->gameObject());
    auto* bar = proto->AddComponent<HealthBar>();
    // The widgets are children of the template so that a spawned unit gets copies of them, with
    // its bar pointing at the copies.
    engine::GameObject* fill = cw.library.CreateGameObject("Fill", proto->transform());
    bar->FillBar = fill->transform();
    bar->slider = cw.library.CreateGameObject("Slider", proto->transform())->AddComponent<engine::ui::Slider>();
    bar->healthValueText = cw.library.CreateGameObject("Value", proto->transform())->AddComponent<engine::ui::Text>();

    Unit* u = cw.Spawn(t, {0, 0});
    auto* live = u->GetComponent<HealthBar>();
    ASSERT_NE(live->healthValueText.get(), bar->healthValueText.get());  // the clone's own widgets
    // 50 less 12.5 leaves 37.5, which reads 38 while the bar stays at the exact 0.75.
    u->Health->Damage(nullptr, 12.5f, DamageTypes::True);
    EXPECT_EQ(live->healthValueText->text, "38 / 50 (75%)");
    EXPECT_FLOAT_EQ(live->slider->value, 0.75f);
    EXPECT_FLOAT_EQ(live->FillBar->localScale().x, 0.75f);
    // Healing stops at the maximum: 37.5 plus 100 gives 50.
    u->Health->Heal(100);
    EXPECT_EQ(live->healthValueText->text, "50 / 50 (100%)");
    u->Health->Damage(nullptr, 100, DamageTypes::True);
    EXPECT_EQ(live->healthValueText->text, "Dead");
    EXPECT_FLOAT_EQ(live->slider->value, 0);
    // Spawned again from the pool: full again.
    Unit* again = cw.Spawn(t, {0, 0});
    // The pool must hand back the same unit, or live would be the bar of another one.
    ASSERT_EQ(again, u);
    EXPECT_EQ(live->healthValueText->text, "50 / 50 (100%)");
}

TEST(UnitCounter, ShowsTheEnemyShareOfTheLivingUnits) {
    struct Case {
        int npc, minions;
        float bar;
    };
    // The share is enemies over all units, 30 of 40 being 0.75. An empty field has nothing to
    // divide by and counts as even, 0.5.
    for (const Case& c : std::vector<Case>{{0, 0, 0.5f}, {30, 10, 0.75f}, {0, 5, 0}, {3, 0, 1}}) {
        EXPECT_FLOAT_EQ(game::UI_UnitCounter::BalanceOfPower(c.npc, c.minions), c.bar);
    }
}

TEST(UnitCounter, CountsSpawnsAndDeathsOfBothSidesAndResetsAtBattleEnd) {
    CombatWorld cw;
    engine::GameObject* ui = cw.world.CreateGameObject("Counter");
    auto* counter = ui->AddComponent<game::UI_UnitCounter>();
    counter->balanceOfPowerBar = cw.world.CreateGameObject("Bar")->AddComponent<engine::ui::Slider>();
    counter->enemyCounter = cw.world.CreateGameObject("Enemies")->AddComponent<engine::ui::Text>();
    game::SO_Unit& minion = cw.Type("minion", game::kPlayerLayer, AttackKind::None, false);
    game::SO_Unit& enemy = cw.Type("enemy", game::kEnemyLayer, AttackKind::None, false);
    std::vector<Unit*> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(cw.Spawn(enemy, {float(i), 5}));
    cw.Spawn(minion, {0, -5});
    EXPECT_EQ(counter->npcCount, 3);
    EXPECT_EQ(counter->minionCount, 1);
    // Three enemies among four units.
    EXPECT_FLOAT_EQ(counter->balanceOfPowerBar->value, 0.75f);
    EXPECT_EQ(counter->enemyCounter->text, "3");
    enemies[0]->Health->Damage(nullptr, 1000, DamageTypes::True);
    EXPECT_EQ(counter->npcCount, 2);
    // Two enemies and the minion have not been killed at this point, so the zeros come from the
    // reset and not from counted deaths.
    cw.gameManager->SetGameState(game::GameState::GameEndWin);
    EXPECT_EQ(counter->npcCount, 0);
    EXPECT_EQ(counter->minionCount, 0);
}

}  // namespace
