/*
 * Starts the game through its loading page in two ways: with a Boot object stepped by hand against
 * a World, and with RunGame, which takes whole Options and returns an exit code. The stepped test
 * alternates world.Frame with boot.Update until Boot is done, then checks that the callback has
 * put the game scene in place. The RunGame tests judge a run by its return value and the text in
 * its two streams, including runs on content that lacks scenes/game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/wightmoor/Boot.h"
#include "app/wightmoor/GameRunner.h"
#include "app/wightmoor/Options.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ContentTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"

TEST(Boot, ShowsTheLoadingPageThenHandsOverToTheGameScene) {
    engine::TypeRegistry types;
    game::RegisterContentTypes(types);
    engine::AssetDatabase db(types);
    engine::WorldOptions wo;
    wo.logEcho = false;
    engine::World world(wo);
    bool started = false;
    // The callback captures by reference, so started, db and world are declared ahead of boot and
    // outlive it.
    wightmoor::Boot boot(world, db, WIGHTMOOR_SOURCE_DIR "/content", [&] {
        started = true;
        db.InstantiateScene("scenes/game", world.scene());
    });
    // No frame or Update has run yet, so the page has to be there as soon as Boot is constructed.
    engine::GameObject* page = world.scene().Find("Canvas/Loading Page");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->activeSelf());
    auto* text = world.scene().Find("Canvas/Loading Page/Progress")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text, "SUMMONING 0%");

    std::vector<std::string> shown;
    // A bound with room for the content folder to grow (a slice of files a frame).
    for (int frame = 0; frame < 600 && !boot.done(); ++frame) {
        world.Frame(1.0 / 60.0);
        // Sampled before Update, because the Update that finishes the boot also removes the page
        // that text points into. The emptiness test comes first so that back() is not called on an
        // empty vector.
        if (!boot.done() && (shown.empty() || shown.back() != text->text)) shown.push_back(text->text);
        boot.Update();
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(shown.back(), "SUMMONING 100%");
    EXPECT_GE(shown.size(), 3u);  // the page moved on while the content loaded
    EXPECT_TRUE(db.loaded());
    EXPECT_EQ(world.scene().Find("Canvas/Loading Page", true), nullptr);  // the boot scene is gone
    // The game scene was instantiated inside the last Update; this frame gives it a turn before
    // its GameManager is read.
    world.Frame(1.0 / 60.0);
    ASSERT_NE(game::GameManager::Instance.get(), nullptr);
    EXPECT_EQ(game::GameManager::Instance->GetGameState(), game::GameState::TitleScreen);
    world.ResetScene();
}

TEST(Boot, TheGameStartsThroughTheLoadingPage) {
    const auto dir = std::filesystem::temp_directory_path() / "wightmoor-boot";
    std::filesystem::remove_all(dir);
    wightmoor::Options o;
    o.headless = true;
    // Enough frames for the loading page to load the whole content folder a slice per frame,
    // with room for the folder to grow.
    o.frames = 400;
    o.contentDir = WIGHTMOOR_SOURCE_DIR "/content";
    o.dataDir = (dir / "save").string();
    std::ostringstream out, err;
    ASSERT_EQ(wightmoor::RunGame(o, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("scene 'scenes/game'"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("game: TitleScreen"), std::string::npos) << out.str();

    // Content without the game scene: said clearly, exit code 1.
    const auto content = dir / "content";
    // Works on a copy, so the shipped folder stays whole and the removed scene file is the one
    // difference from the run above.
    std::filesystem::copy(WIGHTMOOR_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "scenes" / "game.json");
    o.contentDir = content.string();
    std::ostringstream out2, err2;
    EXPECT_EQ(wightmoor::RunGame(o, out2, err2), 1);
    EXPECT_NE(err2.str().find("the content has no scene 'scenes/game'"), std::string::npos) << err2.str();
    std::filesystem::remove_all(dir);
}

TEST(Boot, AFolderWithoutTheGameSceneFailsHoweverFewTheFrames) {
    const auto dir = std::filesystem::temp_directory_path() / "wightmoor-boot-empty";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "content");
    // A windowed run has to refuse the folder just as a headless one does, with the same code and
    // message.
    for (bool headless : {true, false}) {
        wightmoor::Options o;
        o.headless = headless;
        o.frames = 2;  // over before the loading page could finish
        o.contentDir = (dir / "content").string();
        o.dataDir = (dir / "save").string();
        std::ostringstream out, err;
        EXPECT_EQ(wightmoor::RunGame(o, out, err), 1) << out.str();
        EXPECT_NE(err.str().find("the content has no scene 'scenes/game'"), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("headless run"), std::string::npos) << out.str();
    }
    std::filesystem::remove_all(dir);
}
