// The bot's hands and eyes on the shipped game scene: a button is pressed only when a player
// could press it, paths find their objects again, and the board's spots are places a circle
// may stand.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/bot/Bot.h"
#include "game/bot/BotHand.h"
#include "game/bot/ScenePath.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "tests/support/QuietWorld.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDataDir.h"

namespace {

// The game scene on its title page, a returning player's, with the interface laid out.
struct TitlePage {
    testsupport::TempDataDir save{"bot"};
    engine::World world{testsupport::QuietWorld()};
    game::BotHand hand{world};
    TitlePage() {
        std::ofstream(save.dataDir + "/WightmoorSave") << R"({"WantedLevel": 1})";
        const engine::AssetDatabase& db = testsupport::ShippedContent();
        db.settings().ApplyTo(world);
        world.GetSystem<engine::ui::UISystem>();
        db.InstantiateScene("scenes/game", world.scene());
        world.RunFrames(3, 1.0 / 60.0);
    }
    ~TitlePage() { world.ResetScene(); }
    engine::ui::Button* ButtonAt(const char* path) {
        engine::GameObject* go = game::FindByScenePath(world.scene(), path);
        return go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
    }
};

}  // namespace

TEST(BotHand, PressesOnlyWhatNothingCovers) {
    TitlePage t;
    engine::ui::Button* start = t.ButtonAt("Canvas/Title Page/Start");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(t.hand.CanReach(start));

    // A pop-up over the page: its button can be pressed, the page's beneath cannot.
    engine::GameObject* popup = game::FindByScenePath(t.world.scene(), "Canvas/Reward Popup");
    ASSERT_NE(popup, nullptr);
    popup->SetActive(true);
    t.world.Frame(1.0 / 60.0);
    EXPECT_TRUE(game::BotHand::CanClick(start));  // shown and taking presses...
    EXPECT_FALSE(t.hand.CanReach(start));         // ...but out of a finger's reach
    std::vector<std::string> heard;
    t.hand.onClick = [&](const std::string& path) { heard.push_back(path); };
    EXPECT_FALSE(t.hand.Click(start));
    EXPECT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::TitleScreen);
    EXPECT_TRUE(t.hand.Click(t.ButtonAt("Canvas/Reward Popup/Sheet/OK")));
    EXPECT_EQ(heard, std::vector<std::string>{"Canvas/Reward Popup/Sheet/OK"});

    // Hidden or switched off, nothing is pressed.
    start->interactable = false;
    EXPECT_FALSE(game::BotHand::CanClick(start));
    EXPECT_FALSE(game::BotHand::CanClick(nullptr));
}

TEST(ScenePath, EveryObjectIsFoundAgainBySiblingsNameAndPlace) {
    engine::World world(testsupport::QuietWorld());
    engine::GameObject* root = world.CreateGameObject("Root");
    std::vector<engine::GameObject*> made;
    for (const char* name : {"Card", "Card", "Other", "Card", "Odd[name]"}) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->transform()->SetParent(root->transform());
        made.push_back(go);
    }
    const std::vector<std::string> paths = {"Root/Card", "Root/Card[1]", "Root/Other", "Root/Card[2]", "Root/Odd[name]"};
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(game::ScenePathOf(*made[i]), paths[i]);
        EXPECT_EQ(game::FindByScenePath(world.scene(), paths[i]), made[i]) << paths[i];
    }
    for (const char* missing : {"Root/Card[3]", "Root/Nobody", "Nobody", "Root/Card[x]", ""}) {
        EXPECT_EQ(game::FindByScenePath(world.scene(), missing), nullptr) << missing;
    }
    world.ResetScene();
}

TEST(Bot, TheBoardsSpotsLeaveRoomForACircleEach) {
    TitlePage t;
    const game::Player& player = *game::Player::Instance;
    const std::vector<engine::Vector2> spots = game::Bot::BoardSpots(player);
    ASSERT_GE(spots.size(), 10u);
    const engine::Rect board = player.GraveyardObject->GetComponent<engine::Collider2D>()->bounds();
    const engine::Collider2D* edit =
        game::FindByScenePath(t.world.scene(), "Battlefield/Edit Mode Click Area")->GetComponent<engine::Collider2D>();
    constexpr float kWidestCircle = 2.8f;
    for (size_t i = 0; i < spots.size(); ++i) {
        const engine::Vector2 s = spots[i];
        EXPECT_TRUE(s.x - kWidestCircle / 2 >= board.x && s.x + kWidestCircle / 2 <= board.xMax()) << i;
        EXPECT_TRUE(s.y - kWidestCircle / 2 >= board.y && s.y + kWidestCircle / 2 <= board.yMax()) << i;
        EXPECT_GT((s - edit->worldCenter()).magnitude(), edit->bounds().width / 2 + kWidestCircle / 2) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_GE((s - spots[j]).magnitude(), kWidestCircle) << i << " " << j;
    }
    // The row nearest the enemy first.
    EXPECT_GE(spots.front().y, spots.back().y);
}
