// The necromancer's battle economy: essence and its income, the three prices, level-ups and
// their tier, summons with their evolution rolls and frame-rate guard, and the circles the
// necromancer buys, rerolls and sells.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/necromancer/Player.h"
#include "game/units/Unit.h"
#include "tests/game/support/EconomyWorld.h"

using economytest::EconomyWorld;
using game::Player;

namespace {

// Each test starts inside a running battle, because SetUp starts one before the test body. The
// player reference is initialised from e, so e has to stay declared above it.
struct EconomyFixture : ::testing::Test {
    EconomyWorld e;
    Player& player = *e.g.player;
    std::vector<game::Unit*> summoned;

    void SetUp() override {
        e.StartBattle();
        // Every announcement replaces the list instead of adding to it, so a test sees only the
        // units of the latest summon. A call that announces nothing leaves the previous list
        // standing.
        player.OnSummon.AddListener([this](const std::vector<game::Unit*>& units) { summoned = units; });
    }
    const std::string& status() const { return e.status->text; }
};

}  // namespace

TEST(EconomyPrices, LevelUpPriceStepsGrowEveryFifteenLevels) {
    // The price of the level-up from L to L + 1, paid at L, with the multiplier at 1.
    struct Case {
        int level;
        float price;
    };
    // The step is 10 for levels 0 to 14 and grows by 10 at 15, 30, 45 and 60. From 150 at level 15
    // one step of 20 gives 170 at 16, and fourteen of them give 430 at 29.
    const Case cases[] = {{0, 0},     {1, 10},    {2, 20},    {14, 140},  {15, 150},  {16, 170},
                          {29, 430},  {30, 450},  {31, 480},  {44, 870},  {45, 900},  {46, 940},
                          {59, 1460}, {60, 1500}, {61, 1550}};
    float price = 0.0f;
    // The walk carries on from one case to the next without starting again, so the cases must stay
    // in ascending order of level.
    int at = 0;
    for (const Case& c : cases) {
        for (; at < c.level; ++at) price = Player::NextLevelCost(price, at, 1.0f);
        EXPECT_EQ(price, c.price) << "level " << c.level;
    }
    // A multiplier keeps prices whole and never below 0.
    EXPECT_EQ(Player::NextLevelCost(0.0f, 0, 0.55f), 5.0f);
    EXPECT_EQ(Player::NextLevelCost(10.0f, 0, -3.0f), 0.0f);
}

TEST(EconomyPrices, CircleTierFollowsTheLevel) {
    // The tier starts at 7 and drops by one every ten levels: 59 / 10 is 5, which gives tier 2. It
    // stops at 1, so level 200 does not run into negative tiers.
    const std::pair<int, int> cases[] = {{0, 7}, {9, 7}, {10, 6}, {19, 6}, {50, 2}, {59, 2}, {60, 1}, {61, 1}, {200, 1}};
    for (const auto& [level, tier] : cases) EXPECT_EQ(Player::CircleTier(level), tier) << level;
}

TEST_F(EconomyFixture, TheFirstCircleAndTheFirstLevelUpAreFreeAndLaterOnesRiseByTheTable) {
    ASSERT_EQ(player.essence, 0.0f);  // fame level 0: no starting essence
    player.LevelUp();
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.currLevelCost, 10.0f);

    // Price paid, reroll price afterwards and sale value, circle by circle.
    struct Row {
        float paid, reroll, sale;
    };
    // A circle costs 5 more than the one before. In these rows the reroll price is a quarter of
    // the price paid, rounded up, and the sale value is half of it, rounded down: 25 gives 6.25,
    // so 7, and 12.5, so 12.
    const Row rows[] = {{0, 0, 0}, {5, 2, 2}, {10, 3, 5}, {15, 4, 7}, {20, 5, 10}, {25, 7, 12}};
    player.essence = 1000.0f;
    for (const Row& r : rows) {
        // The charge is measured on the essence itself, so that a wrong deduction shows even when
        // the recorded price is right.
        float before = player.essence;
        game::SummoningCircle* c = e.Buy();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(before - player.essence, r.paid);
        EXPECT_EQ(player.prevCircleCost, r.paid);
        EXPECT_EQ(player.currRerollCost, r.reroll);
        EXPECT_EQ(c->sellPrice(), r.sale);
    }
    EXPECT_EQ(player.currCircleCost, 30.0f);
}

TEST_F(EconomyFixture, SpendingExactlyWhatIsLeftSucceedsAndOneMoreIsRefused) {
    std::vector<float> spent;
    player.OnAnyEssenceSpend.AddListener([&](float a) { spent.push_back(a); });
    // 7.5 has an exact binary form and no frame runs in this test, so no income disturbs the exact
    // comparisons and the balance can reach precisely 0.
    player.essence = 7.5f;
    EXPECT_FALSE(player.SpendEssence(7.6f));
    EXPECT_EQ(status(), "Not enough <color=#D354ED>essence!</color>");
    EXPECT_EQ(player.essence, 7.5f);
    EXPECT_TRUE(spent.empty());
    EXPECT_TRUE(player.SpendEssence(7.5f));
    EXPECT_EQ(player.essence, 0.0f);
    EXPECT_EQ(spent, std::vector<float>{7.5f});
    // The statistic counts only what was really paid: the refused 7.6 is in neither the total nor
    // the event list.
    EXPECT_EQ(e.g.stats->EssenceSpent, 7.5f);

    // Short of the price, a level-up changes nothing.
    player.LevelUp();  // free
    player.LevelUp();  // 10, with 0
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.currLevelCost, 10.0f);
}

TEST_F(EconomyFixture, IncomeFollowsGameTimeStandsStillWhilePausedAndEndsWithTheBattle) {
    player.essence = 0.0f;
    e.g.RunSeconds(2.0);
    EXPECT_NEAR(player.essence, 2.0f, 0.05f);  // the base rate, 1 a second
    // Essence was set to 0 just before, so the gained total and the balance must agree while
    // nothing is spent.
    EXPECT_NEAR(e.g.stats->EssenceGained, player.essence, 1e-4f);
    e.g.gm->PauseGame();
    float paused = player.essence;
    e.g.RunSeconds(1.0);
    EXPECT_EQ(player.essence, paused);
    // The game has to be running again before the battle ends. Otherwise the pause alone would
    // explain why the essence stands still afterwards.
    e.g.gm->ResumeGame();
    e.g.gm->SetGameState(game::GameState::GameEndLose);
    float ended = player.essence;
    e.g.RunSeconds(1.0);
    EXPECT_EQ(player.essence, ended);
    EXPECT_FALSE(player.canRegenEssence);
}

TEST_F(EconomyFixture, TheTierLabelChangesAtLevelTenAndNothingIsAnnouncedAtSixtyOne) {
    std::vector<int> levels;
    player.OnLevelUp.AddListener([&](int l) { levels.push_back(l); });
    player.essence = 1e6f;
    // The first nine level-ups reach level 9, still in tier 7, so the status line must stay empty.
    // The tenth crosses into tier 6 and is the first to be announced.
    for (int i = 0; i < 9; ++i) player.LevelUp();
    EXPECT_EQ(e.tierLabel->text, "SUMMON CIRCLE [T7]");
    EXPECT_EQ(status(), "");
    player.LevelUp();
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(e.tierLabel->text, "SUMMON CIRCLE [T6]");
    EXPECT_EQ(status(),
              "<color=red>Summon Circle</color> ranked up to <color=red>Tier 6</color>!\nYou can now summon better circles!");
    player.level = 60;
    // The tier 6 announcement is still on the status line and would hide whether the next level-up
    // writes one. The label goes straight from T6 to T1 here, so it is refreshed even when nothing
    // is announced.
    e.status->text.clear();
    player.LevelUp();
    EXPECT_EQ(player.level, 61);
    EXPECT_EQ(e.tierLabel->text, "SUMMON CIRCLE [T1]");
    EXPECT_EQ(status(), "");
}

TEST(EconomyPrices, AnEvolutionRollWinsWhenTheChanceReachesTheDraw) {
    struct Case {
        float chance;
        int draw;
        bool evolves;
    };
    // The draw runs from 1 to 100 and wins up to and including the chance in percent. 0.29f lies
    // slightly below 0.29, so cutting a more precise product down to a whole number would give 28
    // and lose draw 29. 99.9 percent must not round up to win against 100.
    const Case cases[] = {{0.0f, 1, false},  {0.05f, 1, true},  {0.05f, 5, true},   {0.05f, 6, false},
                          {0.29f, 29, true}, {0.29f, 30, false}, {1.0f, 100, true}, {0.999f, 100, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Player::EvolutionRollWins(c.chance, c.draw), c.evolves) << c.chance << " against " << c.draw;
    }
}

TEST_F(EconomyFixture, EachSummonedUnitRollsItsOwnEvolution) {
    const engine::Vector2 at{1, -12};
    struct Case {
        float chance;
        int low, high;  // how many of 200 evolve
    };
    // At 5 percent about 10 of 200 evolve, with a standard deviation near 3, so 2 to 25 leaves
    // wide room for chance. One roll shared by the whole summon would give 0 or 200 and fall
    // outside.
    for (Case c : {Case{0.0f, 0, 0}, Case{0.05f, 2, 25}, Case{1.0f, 200, 200}}) {
        player.SummonMinion(e.shambler.data.get(), 200, e.ghoul.data.get(), c.chance, at, 1.0f);
        // Evolving swaps a unit's type and adds no unit, so the total stays at 200 whatever the
        // chance.
        ASSERT_EQ(summoned.size(), 200u);
        int evolved = 0;
        for (game::Unit* u : summoned) evolved += u->UnitData == e.ghoul.data.get() ? 1 : 0;
        EXPECT_GE(evolved, c.low) << c.chance;
        EXPECT_LE(evolved, c.high) << c.chance;
        for (game::Unit* u : summoned) u->gameObject()->SetActive(false);
    }
}

TEST_F(EconomyFixture, AFractionalAmountSummonsTheNextWholeNumberTheFirstUnitOnTheSpot) {
    const engine::Vector2 at{2, -11};
    player.SummonMinion(e.shambler.data.get(), 1.5f, nullptr, 0.0f, at, 0.8f);
    // The fraction is rounded up: 1.5 makes two units. The count must hold before both are indexed
    // below.
    ASSERT_EQ(summoned.size(), 2u);
    EXPECT_EQ(summoned[0]->position2D(), at);
    engine::Vector2 d = summoned[1]->position2D() - at;
    EXPECT_LE(std::fabs(d.x), 0.8f);
    EXPECT_LE(std::fabs(d.y), 0.8f);
    EXPECT_NE(d, engine::Vector2(0, 0));

    player.SummonMinion(e.shambler.data.get(), 0.0f, nullptr, 0.0f, at, 0.8f);
    // An amount of 0 is still announced, with an empty list, which is what clears the two units of
    // the summon before.
    EXPECT_TRUE(summoned.empty());
    // Missing data: said in the log, and the summon is announced with no unit.
    summoned.push_back(nullptr);
    player.SummonMinion(nullptr, 3, nullptr, 0.0f, at, 0.8f);
    // The null entry added beforehand can only vanish if the listener ran. Without it the list
    // would already be empty, and a missing announcement would pass unnoticed.
    EXPECT_TRUE(summoned.empty());
    EXPECT_TRUE(e.g.LogHas("No minion data, check SO_Unit!"));
}

TEST_F(EconomyFixture, AtTwelveFramesASecondNothingIsSummonedAndTheSpeedFallsBack) {
    e.g.gm->SetGameSpeed(1.5f);
    // The fixture's list cannot tell an empty summon from none at all, so this test keeps a flag
    // of its own.
    bool announced = false;
    player.OnSummon.AddListener([&](const std::vector<game::Unit*>&) { announced = true; });
    e.g.Frame(1.0 / 12.0);  // a frame of exactly 1/12 s at speed 1.5: 8 frames a second measured
    player.SummonMinion(e.shambler.data.get(), 2, nullptr, 0.0f, {0, -12}, 1.0f);
    EXPECT_FALSE(announced);
    EXPECT_EQ(e.g.gm->gameSpeed(), 1.0f);
    EXPECT_EQ(status(), "<color=red>LOW FPS!</color> Summons will stop temporarily!");
}

TEST_F(EconomyFixture, TheCirclePoolKeepsTheTypesTheFameLevelAllows) {
    // The types are copies, so raising their fame requirement leaves the shambler that the zombie
    // circle uses as it was.
    game::SO_Unit fiery = *e.shambler.data;
    fiery.FameRequirement = 4;
    game::SO_Unit spooky = *e.shambler.data;
    spooky.FameRequirement = 1;
    auto* fire = e.AddType(game::BaseMinionType::FireElemental, &fiery, {economytest::Band(3)});
    auto* shade = e.AddType(game::BaseMinionType::Shade, &spooky, {economytest::Band(3)});
    auto* empty = e.AddType(game::BaseMinionType::Lamia, nullptr, {economytest::Band(3)});
    (void)empty;
    // A type joins at exactly its required fame level. The pool keeps the order in which the types
    // were added, so fire comes before shade although shade needs less fame. The type without unit
    // data stays out at each level tried.
    const std::pair<int, std::vector<const game::SO_SummoningCircle*>> cases[] = {
        {0, {&e.zombieCircle()}}, {1, {&e.zombieCircle(), shade}}, {4, {&e.zombieCircle(), fire, shade}}};
    for (const auto& [fame, pool] : cases) {
        player.FameLevel = fame;
        // The pool is rebuilt and the essence set afresh on each call. Added up over the rounds,
        // the essence would reach 50 at fame 4 instead of 40.
        player.InitPlayerStats();
        EXPECT_EQ(player.circlePool(), pool) << "fame " << fame;
        EXPECT_EQ(player.essence, 10.0f * static_cast<float>(fame));
    }
    EXPECT_TRUE(player.CheckHasBasicSummonCircleType(game::BaseMinionType::Shade));
    EXPECT_FALSE(player.CheckHasBasicSummonCircleType(game::BaseMinionType::Lamia));
}

TEST_F(EconomyFixture, BuyingEntersEditModeAndShowsTheRerollButtonUntilTheCircleIsPlaced) {
    game::SummoningCircle* c = e.Buy();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(player.isEditMode());
    // Editing stops the world's clock, and leaving edit mode sets it running again.
    EXPECT_EQ(e.g.world.time().timeScale, 0.0f);
    EXPECT_EQ(c->GetPlacementType(), game::PlacementType::Default);
    EXPECT_EQ(player.GetLastCreatedCircle(), c);
    EXPECT_EQ(player.GetSelectedCircle(), c);

    // Leaving is refused while it waits at the spawn point; dragged onto a free spot it may.
    player.ExitEditMode();
    EXPECT_TRUE(player.isEditMode());
    EconomyWorld::DragTo(*c, {-5, -15});
    EXPECT_EQ(c->GetPlacementType(), game::PlacementType::Valid);
    player.ExitEditMode();
    EXPECT_FALSE(player.isEditMode());
    EXPECT_EQ(e.g.world.time().timeScale, 1.0f);
    EXPECT_TRUE(c->hasBeenPlaced);
    // The placed circle adds its own income to the base rate of 1 a second.
    EXPECT_EQ(player.essenceRegen(), 1.0f + c->xpGeneration());
}

TEST_F(EconomyFixture, RerollingThreeTimesAtTwoSpendsSixAndKeepsTheNextCirclePrice) {
    player.essence = 100.0f;
    e.Buy();
    // The first circle must be on a free spot, since edit mode cannot be left while it waits at
    // the spawn point.
    EconomyWorld::DragTo(*player.GetLastCreatedCircle(), {-6, -15});
    player.ExitEditMode();
    game::SummoningCircle* second = e.Buy();  // 5: the reroll price becomes 2
    ASSERT_EQ(player.currRerollCost, 2.0f);
    // Read after the second purchase, so that the difference holds the three rerolls alone.
    float before = player.essence;
    for (int i = 0; i < 3; ++i) player.RerollSummoningCircle();
    EXPECT_EQ(before - player.essence, 6.0f);
    EXPECT_EQ(player.currCircleCost, 10.0f);
    EXPECT_EQ(player.currRerollCost, 2.0f);
    // A reroll replaces the newest circle, so the count stays at two.
    EXPECT_EQ(player.activeCircleList().size(), 2u);
    game::SummoningCircle* last = player.GetLastCreatedCircle();
    EXPECT_NE(last, second);
    EXPECT_EQ(last->sellPrice(), 2.0f);  // the replacement keeps the sale value
}

TEST_F(EconomyFixture, ACircleInTheSaleZoneIsSoldWhenEditModeEndsAndItsIncomeGoes) {
    player.essence = 100.0f;
    for (int i = 0; i < 4; ++i) {
        game::SummoningCircle* c = e.Buy();
        // The circles go to x = -7, -2.5, 2 and 6.5, far enough apart for each to be accepted so
        // that edit mode can end. Together they cost 0 + 5 + 10 + 15 = 30 of the 100 essence.
        EconomyWorld::DragTo(*c, {-7.0f + 4.5f * static_cast<float>(i), -15});
        player.ExitEditMode();
    }
    game::SummoningCircle* fourth = player.activeCircleList().back();  // bought for 15
    ASSERT_EQ(fourth->sellPrice(), 7.0f);
    const float regen = player.essenceRegen();
    player.EnterEditMode();
    EconomyWorld::DragTo(*fourth, {fourth->position2D().x, -9.5f});
    EXPECT_EQ(fourth->GetPlacementType(), game::PlacementType::Sell);
    // Taken after the drag: the sale happens on leaving edit mode, and entering the zone only
    // marks the circle.
    float before = player.essence;
    player.ExitEditMode();
    EXPECT_EQ(player.essence - before, 7.0f);
    EXPECT_EQ(player.activeCircleList().size(), 3u);
    EXPECT_EQ(player.essenceRegen(), regen - fourth->xpGeneration());
}

TEST_F(EconomyFixture, AValidCircleIsPickedOnlyAmongPlacedOnes) {
    EXPECT_FALSE(player.HasValidCircle());
    game::SummoningCircle* c = e.Buy();
    EXPECT_FALSE(player.HasValidCircle());  // Default
    // Edit mode is still on here, so a circle counts as valid by its placement type as soon as it
    // lies on a free spot.
    EconomyWorld::DragTo(*c, {3, -15});
    EXPECT_TRUE(player.HasValidCircle());
    EXPECT_EQ(player.GetValidCircle(), c);
    player.RemoveSummoningCircle(c);
    EXPECT_EQ(player.GetValidCircle(), nullptr);
    EXPECT_EQ(player.GetLastCreatedCircle(), nullptr);
    EXPECT_FALSE(player.HasValidCircle());
}

TEST_F(EconomyFixture, TheBattlesEndTakesEveryCircle) {
    player.essence = 100.0f;
    e.Buy();
    // Neither circle has been dragged from the spawn point, so the end of the battle must also
    // clear those still waiting to be placed.
    e.Buy();
    e.g.gm->SetGameState(game::GameState::GameEndWin);
    e.g.Frame();
    EXPECT_TRUE(player.activeCircleList().empty());
    EXPECT_EQ(e.g.world.scene().FindObjectOfType<game::SummoningCircle>(), nullptr);
}
