/*
 * Checks the progress the necromancer carries between battles: fame, wanted and crisis levels,
 * skulls and the offerings bought with them. Most tests set the player's public fields and caps
 * directly, call one operation and read the fields back, with no frame or battle running. State
 * carries over between the steps of a test, so their order matters. The last test runs the whole
 * game world instead, to show where the caps come from and when they take effect.
 */
#include <gtest/gtest.h>

#include "game/flow/GameConstants.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "tests/game/GameTestWorld.h"

using game::Player;

namespace {
// A bare player in an otherwise empty world. Its initialiser uses the world, so the world has to
// stay declared first.
struct ProgressionFixture : ::testing::Test {
    engine::World world{gametest::QuietWorld()};
    Player* player = world.CreateGameObject("Player")->AddComponent<Player>();
};
}  // namespace

TEST(Progression, FameExperienceToTheNextLevel) {
    // From level 3 on the need is 200 plus 500 for every full three levels: level 8 gives 200 + 2
    // * 500 = 1200. The first three levels have values of their own.
    const std::pair<int, int> cases[] = {{0, 25}, {1, 50}, {2, 100}, {3, 700}, {5, 700},
                                         {6, 1200}, {8, 1200}, {9, 1700}, {12, 2200}};
    for (const auto& [level, xp] : cases) EXPECT_EQ(Player::GetFameXPToNextLevel(level), xp) << level;
}

TEST_F(ProgressionFixture, FameCarriesExperienceOverLevels) {
    player->SetMaxFameLevel(7);
    player->FameCurrXP = 10;
    player->IncreaseFameXP(90);  // 25 to level 1, 50 to level 2, 25 left
    EXPECT_EQ(player->FameLevel, 2);
    EXPECT_EQ(player->FameCurrXP, 25);
    // 25 + 74 = 99, one short of the 100 that level 2 asks for.
    player->IncreaseFameXP(74);
    EXPECT_EQ(player->FameLevel, 2);
    EXPECT_EQ(player->FameCurrXP, 99);
    player->IncreaseFameXP(1);  // exactly enough: level 3, nothing left
    EXPECT_EQ(player->FameLevel, 3);
    EXPECT_EQ(player->FameCurrXP, 0);
}

TEST_F(ProgressionFixture, FameStopsAtTheTopAndDropsTheRest) {
    player->SetMaxFameLevel(2);
    // Levels 1 and 2 take 25 + 50, and the other 9925 are dropped at the cap and not kept for
    // later.
    player->IncreaseFameXP(10'000);
    EXPECT_EQ(player->FameLevel, 2);
    EXPECT_EQ(player->FameCurrXP, 0);
    player->IncreaseFameXP(40);  // at the top: both counters unchanged
    EXPECT_EQ(player->FameLevel, 2);
    EXPECT_EQ(player->FameCurrXP, 0);
}

TEST_F(ProgressionFixture, WantedLevelStopsAtItsMaximum) {
    player->SetMaxWantedLevel(2);
    for (int i = 0; i < 5; ++i) player->IncreaseWantedLevel();
    EXPECT_EQ(player->GetActualWantedLevel(), 2);
}

TEST_F(ProgressionFixture, CrisisLevelCaps) {
    // With 15 elite waves, only the cap from the defeated level can bind in the first round.
    player->SetEliteWaveCount(15);
    player->CrisisLevelDefeated = 3;
    for (int i = 0; i < 10; ++i) player->IncreaseCrisisLevel();
    EXPECT_EQ(player->CrisisLevel, 4);  // one above the highest defeated
    player->CrisisLevelDefeated = 12;
    // Twelve defeated would allow level 13, so now the five elite waves are the lower cap.
    player->SetEliteWaveCount(5);
    for (int i = 0; i < 10; ++i) player->IncreaseCrisisLevel();
    EXPECT_EQ(player->CrisisLevel, 5);  // never beyond the elite waves
    // Writing the field directly passes by the caps. Level 7 lies above the record of 6, so
    // defeating it raises the record; level 2 further down lies below it and changes nothing.
    player->CrisisLevel = 7;
    player->CrisisLevelDefeated = 6;
    player->IncreaseCrisisLevelDefeated();
    EXPECT_EQ(player->CrisisLevelDefeated, 7);
    player->CrisisLevel = 2;
    player->IncreaseCrisisLevelDefeated();
    EXPECT_EQ(player->CrisisLevelDefeated, 7);
    player->CrisisLevel = 0;
    player->DecreaseCrisisLevel();
    EXPECT_EQ(player->CrisisLevel, 0);
}

TEST_F(ProgressionFixture, SkullBonusByCrisisLevel) {
    // The bonus grows by 0.1 a level up to 10, then by 1 a level up to 14, and jumps to 10 at
    // level 15, where it stays.
    const std::pair<int, float> cases[] = {{0, 0.0f}, {1, 0.1f}, {5, 0.5f}, {10, 1.0f}, {11, 2.0f},
                                           {12, 3.0f}, {14, 5.0f}, {15, 10.0f}, {30, 10.0f}};
    for (const auto& [level, bonus] : cases) {
        player->CrisisLevel = level;
        EXPECT_NEAR(player->GetSkullBonusModifier(), bonus, 1e-6f) << level;
    }
}

TEST_F(ProgressionFixture, SkullsStayWithinTheirRange) {
    player->Skulls = 200;
    player->AddSkulls(-500);
    EXPECT_EQ(player->Skulls, 0);
    player->Skulls = game::GameConstants::maximumSkull - 10;
    player->AddSkulls(100);
    EXPECT_EQ(player->Skulls, 999'999'999);
    // The plain sum would be 2,999,999,999, more than a 32-bit int can hold, so the limit has to
    // be applied without forming it in that type.
    player->AddSkulls(2'000'000'000);  // no overflow on the way
    EXPECT_EQ(player->Skulls, 999'999'999);
}

TEST_F(ProgressionFixture, OfferingCostAndRefund) {
    EXPECT_EQ(player->GetOfferingCost(), 1000);
    EXPECT_EQ(player->GetOfferingRefundAmount(), 0);
    player->Skulls = 10'000;
    // The price is 1000 times one more than the number of upgrades bought so far, whichever minion
    // they went to. The refund is the sum of the prices paid, 1000 + 2000 + 3000 = 6000.
    player->Offering_UpgradeMinion("zombie", player->GetOfferingCost());    // 1000
    player->Offering_UpgradeMinion("skeleton", player->GetOfferingCost());  // 2000
    player->Offering_UpgradeMinion("zombie", player->GetOfferingCost());    // 3000
    EXPECT_EQ(player->GetMinionUpgradeLevel("zombie"), 2);
    EXPECT_EQ(player->GetMinionUpgradeLevel("skeleton"), 1);
    EXPECT_EQ(player->GetMinionUpgradeLevel("shade"), 0);
    EXPECT_EQ(player->Skulls, 4000);
    EXPECT_EQ(player->GetOfferingCost(), 4000);
    EXPECT_EQ(player->GetOfferingRefundAmount(), 6000);
    player->ResetOfferings();
    // The 4000 left plus the refund of 6000 restore the starting amount, and with no upgrades left
    // the price begins at 1000 again.
    EXPECT_EQ(player->Skulls, 10'000);
    EXPECT_TRUE(player->MinionUpgrades.empty());
    EXPECT_EQ(player->GetOfferingCost(), 1000);
}

TEST_F(ProgressionFixture, BattleStartResetsTheSkullModifier) {
    player->bonusSkullsMod = 0.5f;
    player->InitPlayerStats();
    EXPECT_EQ(player->bonusSkullsMod, 0.0f);
}

// The caps hold from the first frame on, before any battle: a fresh start earns renown, and a
// crisis level kept in the save is never taken away by a rise that its cap stops.
TEST(ProgressionCaps, HoldFromTheFirstFrameNotOnlyFromTheFirstBattle) {
    gametest::GameTestWorld::Setup setup;
    // The first frame is held back so that the figures are in place when the caps are first worked
    // out.
    setup.runFirstFrame = false;
    gametest::GameTestWorld g(setup);
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* figure = g.world.CreateGameObject("Necromancer " + std::to_string(i));
        g.player->Characters.push_back(figure->AddComponent<game::NecromancerSpriteGroup>());
    }
    g.Frame();
    EXPECT_EQ(g.gm->GetGameState(), game::GameState::TitleScreen);
    // Fame levels count from 0, so the top level is one less than the number of figures.
    EXPECT_EQ(g.player->maxFameLevel(), 5);  // six playable necromancers
    g.player->IncreaseFameXP(90);
    EXPECT_EQ(g.player->FameLevel, 2);
    // 90 - 25 - 50 leaves 15. With a cap still at 0 the experience would have been dropped.
    EXPECT_EQ(g.player->FameCurrXP, 15);

    // As loaded from a save; without elite waves to reach, the level stays where it was.
    g.player->CrisisLevel = 3;
    g.player->CrisisLevelDefeated = 3;
    // The cap lies below the current level here, so simply clamping to it would pull level 3 down.
    g.player->IncreaseCrisisLevel();
    EXPECT_EQ(g.player->CrisisLevel, 3);
    g.player->SetEliteWaveCount(5);
    g.player->IncreaseCrisisLevel();
    // The lower of 3 + 1 and the five elite waves decides.
    EXPECT_EQ(g.player->CrisisLevel, 4);

    // A battle start sets them again from the same sources.
    g.player->Characters.pop_back();
    g.gm->ToBattle();
    // One figure fewer lowers the cap from 5 to 4, which shows that it is counted anew when the
    // battle starts.
    EXPECT_EQ(g.player->maxFameLevel(), 4);
}
