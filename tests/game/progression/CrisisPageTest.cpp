// The crisis page's texts: the skull bonus by level and what the switched-on elite entries do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/necromancer/Player.h"
#include "game/ui/UI_CrisisPage.h"
#include "tests/game/GameTestWorld.h"

using game::UI_CrisisPage;
using Entry = UI_CrisisPage::EliteEntry;

TEST(CrisisTexts, TheSkullBonusAsAPlainPercentage) {
    engine::World world{gametest::QuietWorld()};
    auto* player = world.CreateGameObject("Player")->AddComponent<game::Player>();
    player->CrisisLevelDefeated = 30;
    const std::pair<int, const char*> cases[] = {{0, "+0%"}, {3, "+30%"}, {10, "+100%"}, {11, "+200%"},
                                                 {14, "+500%"}, {15, "+1000%"}, {20, "+1000%"}};
    for (const auto& [level, text] : cases) {
        player->CrisisLevel = level;
        EXPECT_EQ(UI_CrisisPage::BonusText(player->GetSkullBonusModifier()), text) << level;
    }
}

TEST(CrisisTexts, WhatTheSwitchedOnEntriesDo) {
    int templars = 0, lancers = 0, speedA = 0, speedB = 0;  // the assets, by address
    const std::vector<Entry> entries = {
        {&templars, "Templar", true, 2, 30}, {&speedA, "", false, 1, 0}, {&lancers, "Lancer", true, 1, 45},
        {&templars, "Templar", true, 3, 30}, {&speedB, "", false, 1, 0},
    };
    EXPECT_EQ(UI_CrisisPage::ArmySpawnInfo(entries, 0), "");
    EXPECT_EQ(UI_CrisisPage::ArmySpawnInfo(entries, 1),
              "<b><color=#B6FF00>2</color></b>  <size=120%><color=red>Templar</color></size> every 30s\n");
    // A repeated entry is one line with its amounts summed; two speed-ups give the factor 2 + 1.
    EXPECT_EQ(UI_CrisisPage::ArmySpawnInfo(entries, 5),
              "<b><color=#B6FF00>5</color></b>  <size=120%><color=red>Templar</color></size> every 30s\n"
              "<b><color=#B6FF00>1</color></b>  <size=120%><color=red>Lancer</color></size> every 45s\n"
              "All armies spawn <size=120%><color=red>3x faster</color></size>\n"
              "Enemy Leader will attack <size=120%><color=red>3x earlier</color></size>\n");
    // One entry without a unit makes the timeline run two steps a tick, two make it three: the
    // factor said is the one the battle runs at.
    const std::vector<Entry> speeds = {{&speedA, "", false, 1, 0}, {&speedB, "", false, 1, 0}};
    EXPECT_EQ(UI_CrisisPage::ArmySpawnInfo(speeds, 1),
              "All armies spawn <size=120%><color=red>2x faster</color></size>\n"
              "Enemy Leader will attack <size=120%><color=red>2x earlier</color></size>\n");
    EXPECT_EQ(UI_CrisisPage::ArmySpawnInfo(speeds, 2),
              "All armies spawn <size=120%><color=red>3x faster</color></size>\n"
              "Enemy Leader will attack <size=120%><color=red>3x earlier</color></size>\n");
    // A level beyond the list switches on what there is.
    EXPECT_EQ(UI_CrisisPage::ArmySpawnInfo(speeds, 9), UI_CrisisPage::ArmySpawnInfo(speeds, 2));
}
