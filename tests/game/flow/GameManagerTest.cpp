/*
 * Drives GameManager inside a GameTestWorld and judges it by what it leaves in the scene: active
 * objects, the music clip, mixer levels, time scale, physics mode and the save file. Each test
 * builds its own world, so no state passes between tests. A test that needs a save writes the file
 * first, builds the world with the first frame held back, then runs that frame itself. The others
 * start on the title screen, enter battle through ToBattle, SetGameState or SetPlayerOverlord, and
 * advance time with Frame or RunSeconds before checking.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/overlord/SO_Overlord.h"
#include "tests/game/GameTestWorld.h"

using game::GameManager;
using game::GameState;
using gametest::GameTestWorld;

namespace {

// The stream is a temporary that dies at the end of the statement, so the text is flushed and the
// file closed before a world can read it. The directory must already exist, because an output
// stream does not create one.
void WriteSave(const std::string& dir, const std::string& text) {
    std::ofstream(dir + "/WightmoorSave") << text;
}

// Builds the JSON by hand with fixed progress values that the tests rely on: a FameLevel of 2
// shows that the save was read, and 40 Skulls differs from the 77 set later, so finding 77 shows
// that current progress was written.
std::string SaveWith(int wanted, bool musicMuted, bool soundMuted) {
    return "{\"FameLevel\": 2, \"WantedLevel\": " + std::to_string(wanted) +
           ", \"IsMusicMuted\": " + (musicMuted ? "true" : "false") + ", \"IsSoundMuted\": " +
           (soundMuted ? "true" : "false") + ", \"Skulls\": 40}";
}

// The starting value of 1 is one that no test expects (they look for 0 or -80), so a lookup that
// leaves db untouched fails the comparison instead of passing by chance.
float MixerDb(GameTestWorld& g, const char* parameter) {
    float db = 1.0f;
    g.world.GetSystem<engine::AudioMixer>().GetFloat(parameter, db);
    return db;
}

}  // namespace

// ---- start-up --------------------------------------------------------------------------------

TEST(GameManagerStartup, IntroOrNotBySave) {
    struct Case {
        const char* name;
        const char* save;  // null: no save file
        bool introShown;
        bool introObjectsKept;
    };
    // These strings must outlive the table below, because each Case holds only the pointer from
    // c_str().
    const std::string wanted0 = SaveWith(0, false, false);
    const std::string wanted1 = SaveWith(1, false, false);
    const Case cases[] = {
        {"new player", nullptr, true, true},
        {"saved before finishing the first battle", wanted0.c_str(), true, true},
        {"a player who has won a battle", wanted1.c_str(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestWorld::Setup setup;
        setup.runFirstFrame = false;
        // A new directory for each case keeps a save from one case out of the next, which matters
        // most for the case that must find no file.
        setup.dataDir = gametest::MakeTempDir("startup");
        if (c.save != nullptr) WriteSave(setup.dataDir, c.save);
        GameTestWorld g(setup);
        g.Frame();
        EXPECT_EQ(g.gm->GetGameState(), GameState::TitleScreen);
        EXPECT_TRUE(g.titlePage->activeSelf());
        EXPECT_FALSE(g.ghost->gameObject()->activeSelf());
        EXPECT_EQ(g.bgm->clip, g.titleMusic.get());
        // The reference is tested first, so g.intro is not touched when GameManager no longer has
        // an intro scene. For a player with WantedLevel 1, an empty reference and an inactive
        // object both count as not shown.
        EXPECT_EQ(g.gm->IntroScene.get() != nullptr && g.intro->activeSelf(), c.introShown);
        EXPECT_EQ(static_cast<bool>(g.gm->TutorialUI), c.introObjectsKept);
        EXPECT_EQ(static_cast<bool>(g.gm->TutorialObjectives), c.introObjectsKept);
        if (c.save != nullptr) {
            EXPECT_EQ(g.player->FameLevel, 2);
        }
        // Start-up alone never writes a save.
        if (c.save == nullptr) {
            EXPECT_FALSE(engine::io::FileExists(g.SavePath()));
        }
    }
}

TEST(GameManagerStartup, RestoresTheSwitchesAndTheMixerWithoutWritingTheSave) {
    GameTestWorld::Setup setup;
    setup.runFirstFrame = false;
    setup.dataDir = gametest::MakeTempDir("mute");
    // Kept so that the file can be compared with it character for character after start-up; even a
    // rewrite with the same values in another layout would fail.
    const std::string text = SaveWith(3, true, false);
    WriteSave(setup.dataDir, text);
    GameTestWorld g(setup);
    g.Frame();
    EXPECT_TRUE(g.gm->isMusicMuted());
    EXPECT_FALSE(g.gm->isSoundMuted());
    // A switch is the inverse of its mute flag: on means audible. The save has music muted and
    // sound not, so swapping the two or missing the inversion shows up here.
    EXPECT_FALSE(g.musicToggle->isOn);
    EXPECT_TRUE(g.soundToggle->isOn);
    EXPECT_EQ(MixerDb(g, "MusicVolume"), -80.0f);
    EXPECT_EQ(MixerDb(g, "SFXVolume"), 0.0f);
    EXPECT_EQ(*engine::io::ReadTextFile(g.SavePath()), text);  // restoring did not save

    // The handlers are attached now: a change writes the save at once, with the progress.
    g.player->Skulls = 77;
    g.musicToggle->SetIsOn(true);
    EXPECT_FALSE(g.gm->isMusicMuted());
    EXPECT_EQ(MixerDb(g, "MusicVolume"), 0.0f);
    std::string saved = *engine::io::ReadTextFile(g.SavePath());
    EXPECT_NE(saved.find("\"IsMusicMuted\": false"), std::string::npos);
    EXPECT_NE(saved.find("\"Skulls\": 77"), std::string::npos);
    g.soundToggle->SetIsOn(false);
    EXPECT_EQ(MixerDb(g, "SFXVolume"), -80.0f);
    EXPECT_NE(engine::io::ReadTextFile(g.SavePath())->find("\"IsSoundMuted\": true"), std::string::npos);
}

TEST(GameManagerStartup, WorksWithoutTheOptionalSingletons) {
    GameTestWorld::Setup setup;
    setup.withSaveLoad = false;
    setup.withPlayer = false;
    GameTestWorld g(setup);
    EXPECT_EQ(g.gm->GetGameState(), GameState::TitleScreen);
    EXPECT_TRUE(g.LogHas("no SaveLoadSystem in the scene"));
    g.gm->ToBattle();
    EXPECT_EQ(g.gm->GetGameState(), GameState::GameStart);
    EXPECT_TRUE(g.LogHas("no Player in the scene"));
    g.gm->SetGameState(GameState::GameEndLose);
    EXPECT_EQ(g.bgm->clip, g.titleMusic.get());  // the fade to the defeat music is under way
    // The defeat clip is set only some way into the fade, so the check has to let time pass first.
    g.RunSeconds(1.2);
    EXPECT_EQ(g.bgm->clip, g.defeatMusic.get());
}

// ---- battle start and end --------------------------------------------------------------------

TEST(GameManagerBattle, RepeatedStateRequestsDoNothing) {
    GameTestWorld g;
    int starts = 0, ends = 0;
    g.gm->OnGameStart.AddListener([&] { ++starts; });
    g.gm->OnGameEnd.AddListener([&] { ++ends; });
    g.gm->SetGameState(GameState::GameStart);
    g.RunSeconds(2.0);
    // The second request comes two seconds in and by both routes, SetGameState and ToBattle. A
    // restart would show as a second start event or as a BattleDuration back at 0.
    g.gm->SetGameState(GameState::GameStart);
    g.gm->ToBattle();
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(g.stats->BattleDuration, 2.0f);  // the timer was not restarted
    g.gm->SetGameState(GameState::GameEndWin);
    g.gm->SetGameState(GameState::GameEndWin);
    EXPECT_EQ(ends, 1);
    g.RunSeconds(1.2);
    EXPECT_EQ(g.bgm->clip, g.victoryMusic.get());
}

TEST(GameManagerBattle, ShowsAndHidesTheBattleInterface) {
    GameTestWorld g;
    // The two heights differ, so reading y alone tells which camera position was applied.
    g.gm->CameraPos_Battlefield = {0, 2, -10};
    g.gm->CameraPos_TitleScreen = {0, 40, -10};
    g.gm->SetGameState(GameState::TitleScreen);  // already there: no change
    g.gm->ToBattle();
    EXPECT_FALSE(g.titlePage->activeSelf());
    EXPECT_TRUE(g.waveHUD->activeSelf());
    EXPECT_TRUE(g.playerHUD->activeSelf());
    EXPECT_TRUE(g.clickCollider->activeSelf());
    EXPECT_EQ(g.camera->transform()->position().y, 2.0f);
    g.gm->SetGameState(GameState::GameEndLose);
    EXPECT_FALSE(g.waveHUD->activeSelf());
    EXPECT_FALSE(g.playerHUD->activeSelf());
    EXPECT_FALSE(g.clickCollider->activeSelf());
    EXPECT_TRUE(g.endScreen->activeSelf());
    g.gm->SetGameState(GameState::TitleScreen);
    EXPECT_TRUE(g.titlePage->activeSelf());
    EXPECT_EQ(g.camera->transform()->position().y, 40.0f);
}

TEST(GameManagerBattle, FirstBattleShowsTheTutorialAndNeverTheSpeedToggle) {
    GameTestWorld g;
    // Level 0 selects the tutorial battle. Resuming and closing a pop-up are both tried because
    // each could bring the speed toggle back; in later battles resuming does.
    g.player->WantedLevel = 0;
    g.gm->ToBattle();
    EXPECT_TRUE(g.tutorialUI->activeSelf());
    EXPECT_FALSE(g.ghost->gameObject()->activeSelf());
    g.gm->PauseGame();
    g.gm->ResumeGame();
    EXPECT_FALSE(g.ghost->gameObject()->activeSelf());
    g.gm->SetPopupPage(GameManager::PopupPage::Options);
    g.gm->SetPopupPage(GameManager::PopupPage::None);
    EXPECT_FALSE(g.ghost->gameObject()->activeSelf());
}

TEST(GameManagerBattle, LaterBattlesShowTheSpeedToggle) {
    GameTestWorld g;
    g.player->WantedLevel = 2;
    g.gm->ToBattle();
    EXPECT_FALSE(g.tutorialUI->activeSelf());
    EXPECT_TRUE(g.ghost->gameObject()->activeSelf());
    g.gm->PauseGame();
    EXPECT_FALSE(g.ghost->gameObject()->activeSelf());
    g.gm->ResumeGame();
    EXPECT_TRUE(g.ghost->gameObject()->activeSelf());
}

TEST(GameManagerBattle, BattleTimerCountsGameSeconds) {
    GameTestWorld g;
    g.player->WantedLevel = 1;
    g.gm->ToBattle();
    // The extra hundredth carries the run just past the third second, yet the duration reads
    // exactly 3, so it advances in steps and not with every frame.
    g.RunSeconds(3.01);
    EXPECT_FLOAT_EQ(g.stats->BattleDuration, 3.0f);
    g.gm->PauseGame();
    g.RunSeconds(5.0);
    EXPECT_FLOAT_EQ(g.stats->BattleDuration, 3.0f);
    g.gm->ResumeGame();
    g.gm->SetGameSpeed(1.5f);
    // 2.01 real seconds at speed 1.5 give 3.015 game seconds, which takes the count from 3 to 6.
    // The five paused seconds before added nothing.
    g.RunSeconds(2.01);  // 3 seconds of game time
    EXPECT_FLOAT_EQ(g.stats->BattleDuration, 6.0f);
    g.gm->SetGameState(GameState::GameEndWin);
    g.RunSeconds(3.0);
    EXPECT_FLOAT_EQ(g.stats->BattleDuration, 6.0f);  // nothing after the end
}

// ---- pause and speed -------------------------------------------------------------------------

TEST(GameManagerSpeed, ToggleAlternatesAndShowsTheSpeed) {
    GameTestWorld g;
    engine::GameObject* label = g.world.CreateGameObject("SpeedText");
    g.ghost->SpeedText = label->AddComponent<engine::ui::Text>();
    g.Frame();
    EXPECT_EQ(g.gm->gameSpeed(), 1.0f);
    g.gm->ToggleGameSpeed();
    EXPECT_EQ(g.gm->gameSpeed(), 1.5f);
    EXPECT_EQ(g.world.time().timeScale, 1.5f);
    EXPECT_EQ(g.ghost->SpeedText->text, "x1.5");
    g.gm->ToggleGameSpeed();
    EXPECT_EQ(g.gm->gameSpeed(), 1.0f);
    EXPECT_EQ(g.ghost->SpeedText->text, "x1");
}

TEST(GameManagerSpeed, PauseAndResumeKeepTheSpeed) {
    GameTestWorld g;
    g.player->WantedLevel = 1;
    g.gm->ToBattle();
    g.gm->SetGameSpeed(1.5f);
    g.gm->PauseGame();
    g.gm->PauseGame();  // not counted: one resume undoes any number of pauses
    EXPECT_EQ(g.world.time().timeScale, 0.0f);
    // Pausing zeroes the time scale but leaves gameSpeed alone, and that kept value is what
    // ResumeGame puts back.
    EXPECT_EQ(g.gm->gameSpeed(), 1.5f);
    auto& physics = g.world.GetSystem<engine::Physics2D>();
    // Physics leaves automatic stepping during a pause and must return to it on resume, so both
    // modes are checked along with the time scale.
    EXPECT_EQ(physics.simulationMode(), engine::SimulationMode2D::Script);
    g.gm->ResumeGame();
    EXPECT_EQ(g.world.time().timeScale, 1.5f);
    EXPECT_EQ(physics.simulationMode(), engine::SimulationMode2D::Automatic);

    // Each pop-up page pauses; closing the page resumes.
    g.gm->SetPopupPage(GameManager::PopupPage::GameInfo);
    EXPECT_EQ(g.world.time().timeScale, 0.0f);
    // Asking for the page that is already open must not add a second pause: a single change to
    // None still restores 1.5.
    g.gm->SetPopupPage(GameManager::PopupPage::GameInfo);
    g.gm->SetPopupPage(GameManager::PopupPage::None);
    EXPECT_EQ(g.world.time().timeScale, 1.5f);

    // Setting the speed while paused sets the time scale too.
    g.gm->PauseGame();
    g.gm->SetGameSpeed(1.0f);
    EXPECT_EQ(g.world.time().timeScale, 1.0f);
}

TEST(GameManagerSpeed, BattleEndResetsTheSpeed) {
    GameTestWorld g;
    g.player->WantedLevel = 1;
    g.gm->ToBattle();
    // Raised first so that the reset can be seen; a battle left at speed 1 would pass without one.
    g.gm->SetGameSpeed(1.5f);
    g.gm->SetGameState(GameState::GameEndWin);
    EXPECT_EQ(g.gm->gameSpeed(), 1.0f);
    EXPECT_EQ(g.world.time().timeScale, 1.0f);
}

TEST(GameManagerSpeed, LowFrameRateRefusesAnySpeedButOne) {
    GameTestWorld g;
    g.Frame(1.0 / 12.0);  // exactly 12 frames per second: not above 12
    g.gm->ToggleGameSpeed();
    EXPECT_EQ(g.gm->gameSpeed(), 1.0f);
    g.Frame(1.0 / 30.0);
    g.gm->ToggleGameSpeed();
    EXPECT_EQ(g.gm->gameSpeed(), 1.5f);
    // At 1.5 the measured rate is a third lower: 1/15 s real is 0.1 s scaled, 10 per second.
    g.Frame(1.0 / 15.0);
    g.gm->SetGameSpeed(1.5f);
    // A refused request does not keep the speed in force: the game was already at 1.5, and asking
    // for 1.5 again at a low rate drops it to 1.
    EXPECT_EQ(g.gm->gameSpeed(), 1.0f);
}

TEST(GameManagerFrames, CounterWrapsAfterReachingOneMillion) {
    EXPECT_EQ(GameManager::AdvanceFrameCounter(0), 1);
    EXPECT_EQ(GameManager::AdvanceFrameCounter(999'999), 1'000'000);
    // One million is itself a value the counter takes, and the wrap to 0 comes on the step after
    // it, so a full cycle has 1,000,001 values.
    EXPECT_EQ(GameManager::AdvanceFrameCounter(1'000'000), 0);
    GameTestWorld g;
    int before = g.gm->currFrame();
    g.Frames(3);
    EXPECT_EQ(g.gm->currFrame(), before + 3);
    g.gm->ToBattle();
    // Read with no frame in between, since the next frame would already move the counter on from
    // 0.
    EXPECT_EQ(g.gm->currFrame(), 0);
}

TEST(GameManagerBattle, ConfirmingAnOverlordStartsTheBattleOnce) {
    GameTestWorld g;
    int starts = 0;
    g.gm->OnGameStart.AddListener([&] { ++starts; });
    const game::SO_Overlord chosen;
    const game::SO_Overlord* overlord = &chosen;
    // Set to a non-zero value so that the 0 expected after choosing a default-constructed overlord
    // proves the field was rewritten.
    g.player->bonusSkullsMod = 0.5f;
    g.gm->SetPlayerOverlord(overlord);
    EXPECT_EQ(g.player->overlordData, overlord);
    EXPECT_EQ(g.player->bonusSkullsMod, 0.0f);
    EXPECT_EQ(g.gm->GetGameState(), GameState::GameStart);
    // With the battle already running, a second confirmation, even with a null overlord, must not
    // raise OnGameStart again.
    g.gm->SetPlayerOverlord(nullptr);
    EXPECT_EQ(starts, 1);
}
