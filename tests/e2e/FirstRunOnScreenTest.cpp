// The first run on the shipped content, headless with the real font at the game's 540x1080:
// the intro with its lines and minions, the ghost guide's steps with their lines inside their
// box and the controls they lock, the drag marker on the board, and a returning player who
// sees none of it. Checked in what the software renderer draws.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/tutorial/SO_TutorialSequenceData.h"
#include "game/tutorial/TutorialSequence.h"
#include "tests/support/PlayableLayout.h"
#include "tests/support/SceneOnScreen.h"
#include "tests/support/ScenePointer.h"
#include "tests/support/TempDataDir.h"

using engine::Pixel;
using engine::Rect;
using game::GameState;
using testsupport::CountPixels;

namespace {

const Pixel kGhostWhite{0xEE, 0xF4, 0xFF, 255};
const Pixel kMarkerYellow{0xFF, 0xEB, 0x04, 255};
const Pixel kShamblerGreen{0x6F, 0xD3, 0x5A, 255};

// The game scene for a new player (no save) or one with a save of the given wanted level.
struct FirstRun : testsupport::TempDataDir, testsupport::SceneOnScreen {
    game::GameManager* gm = nullptr;
    game::Player* player = nullptr;

    explicit FirstRun(int savedWanted = -1, int width = 540, int height = 1080)
        : TempDataDir("firstrun"), SceneOnScreen(Prepare(dataDir, savedWanted), {.seed = 3, .logEcho = false}, width, height) {
        Run(0.05);
        gm = game::GameManager::Instance.get();
        player = game::Player::Instance.get();
    }
    static std::string Prepare(const std::string& dir, int wanted) {
        if (wanted >= 0) {
            game::SaveData d;
            d.WantedLevel = wanted;
            d.FameLevel = 1;
            std::ofstream(dir + "/WightmoorSave") << game::SaveLoadSystem::Serialise(d);
        }
        return "scenes/game";
    }
    Rect ScreenRect(const std::string& path) { return Find(path)->GetComponent<engine::ui::RectTransform>()->screenRect(); }
    void Tap(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path;
        testsupport::TapAt(world, ScreenRect(path).center());
    }
    const engine::Image& Picture() {
        world.Frame(1.0 / 60.0);
        return screen.image();
    }
    game::TutorialSequence* tutorial() { return Find("Canvas/Tutorial")->GetComponent<game::TutorialSequence>(); }
    // Runs until the tutorial is at `step` with its line shown (a few seconds at most).
    void ToHoldOf(int step) {
        auto holding = [&] {
            game::TutorialSequence* t = tutorial();
            const game::SO_TutorialSequenceData* data = t->currentStep();
            return t->currSequence == step && !t->canAnimate && data != nullptr && Shown("Canvas/Tutorial/Speech/Text") &&
                   Find("Canvas/Tutorial/Speech/Text")->GetComponent<engine::ui::Text>()->text == data->TutorialText;
        };
        for (int i = 0; i < 900 && !holding(); ++i) Run(1.0 / 60.0);
        ASSERT_TRUE(holding()) << "step " << tutorial()->currSequence << " instead of " << step;
    }
};

TEST(FirstRunOnScreen, TheIntroTellsItsLinesOverMarchingMinionsAndIsSkipped) {
    FirstRun s;
    ASSERT_EQ(s.gm->GetGameState(), GameState::TitleScreen);
    ASSERT_TRUE(s.Shown("Canvas/Intro/Stage"));
    EXPECT_FALSE(s.Shown("Canvas/Intro/Stage/Line 1"));  // its time has not come
    s.Run(1.0);
    EXPECT_TRUE(s.Shown("Canvas/Intro/Stage/Line 1"));
    const Rect procession = s.ScreenRect("Canvas/Intro/Stage/Ground/Procession");
    const engine::Image& first = s.Picture();
    const int zombieGreen = CountPixels(first, procession, kShamblerGreen, 20);
    EXPECT_GT(zombieGreen, 50);  // the shambler is drawn on the ground
    const float x0 = s.ScreenRect("Canvas/Intro/Stage/Ground/Procession/Minion 1").x;
    s.Run(2.0);
    EXPECT_GT(s.ScreenRect("Canvas/Intro/Stage/Ground/Procession/Minion 1").x, x0 + 20.0f);  // marching
    // Every line fits its box whenever it shows, and the skip button is a finger's size; the
    // last line's end goes straight into the guided battle.
    std::set<int> seen;
    for (int frame = 0; frame < 60 * 12 && s.Shown("Canvas/Intro"); frame += 15) {
        s.Picture();
        testsupport::ExpectPlayable(s.screen.image(), s.Find("Canvas/Intro"), "Canvas/Intro");
        for (int i = 1; i <= 5; ++i) {
            if (s.Shown("Canvas/Intro/Stage/Line " + std::to_string(i))) seen.insert(i);
        }
        s.Run(14.0 / 60.0);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FALSE(s.Shown("Canvas/Intro"));
    EXPECT_EQ(s.gm->GetGameState(), GameState::GameStart);
    EXPECT_TRUE(s.Shown("Canvas/Tutorial"));
}

TEST(FirstRunOnScreen, TheSkipButtonEndsTheIntroAtOnce) {
    FirstRun s;
    s.Run(2.0);
    s.Tap("Canvas/Intro/Skip");
    EXPECT_FALSE(s.Shown("Canvas/Intro"));
    EXPECT_EQ(s.gm->GetGameState(), GameState::GameStart);  // straight into the guided battle
    EXPECT_TRUE(s.Shown("Canvas/Tutorial"));
}

TEST(FirstRunOnScreen, TheGhostGuidesTheFirstCircleOntoTheMarker) {
    FirstRun s;
    s.Tap("Canvas/Intro/Skip");
    s.ToHoldOf(0);
    const engine::Image& welcome = s.Picture();
    EXPECT_GT(CountPixels(welcome, s.ScreenRect("Canvas/Tutorial/Ghost"), kGhostWhite, 12), 400);
    testsupport::ExpectPlayable(welcome, s.Find("Canvas/Tutorial"), "Canvas/Tutorial");
    // The buy button is locked until the ghost asks for it: it wears the padlock (it is free,
    // so only the lock can put it there), and a tap buys nothing.
    const std::string buyLock = "Canvas/Player HUD/Bottom Bar/Summon Circle/Price/Lock";
    EXPECT_TRUE(s.Shown(buyLock));
    s.Tap("Canvas/Player HUD/Bottom Bar/Summon Circle");
    EXPECT_TRUE(s.player->activeCircleList().empty());
    s.ToHoldOf(1);
    s.Tap("Canvas/Tutorial/Ghost");
    s.ToHoldOf(2);
    s.Run(1.0 / 60.0);
    EXPECT_FALSE(s.Shown(buyLock));
    s.Tap("Canvas/Player HUD/Bottom Bar/Summon Circle");
    ASSERT_EQ(s.player->activeCircleList().size(), 1u);
    EXPECT_TRUE(s.player->isEditMode());
    s.ToHoldOf(3);
    s.Run(1.0 / 60.0);  // the objective is looked at from the next frame on
    // The marker shows on the board, in yellow with its arrow, and the line fits its box.
    ASSERT_TRUE(s.Shown("Battlefield/Drag Here"));
    const engine::Vector3 at = s.Find("Battlefield/Drag Here")->transform()->position();
    const engine::Vector2 mark = testsupport::OnScreen(s.world, {at.x, at.y});
    const engine::Image& drag = s.Picture();
    EXPECT_GT(CountPixels(drag, Rect{mark.x - 24, mark.y - 24, 48, 48}, kMarkerYellow, 40), 60);
    testsupport::ExpectPlayable(drag, s.Find("Canvas/Tutorial"), "Canvas/Tutorial");
    // Carried there by a finger, the circle meets the objective and the ghost moves on.
    auto& in = s.world.GetSystem<engine::Input>();
    const engine::Vector3 c = s.player->activeCircleList().front()->transform()->position();
    in.QueueMouseButton(0, true, testsupport::OnScreen(s.world, {c.x, c.y}));
    s.Run(1.0 / 60.0);
    in.QueueMouseMove(testsupport::OnScreen(s.world, {at.x, at.y + 0.5f}));
    s.Run(2.0 / 60.0);
    in.QueueMouseButton(0, false, testsupport::OnScreen(s.world, {at.x, at.y + 0.5f}));
    s.Run(1.0 / 60.0);
    EXPECT_EQ(s.tutorial()->currSequence, 4);
    EXPECT_FALSE(s.Shown("Battlefield/Drag Here"));
}

TEST(FirstRunOnScreen, EveryLineOfTheGhostFitsItsBoxInThePortraitViewAndASmallerOne) {
    for (int width : {540, 360}) {
        SCOPED_TRACE(std::to_string(width) + " wide");
        FirstRun s(-1, width, 2 * width);
        s.Tap("Canvas/Intro/Skip");
        s.ToHoldOf(0);
        auto* text = s.Find("Canvas/Tutorial/Speech/Text")->GetComponent<engine::ui::Text>();
        const float room = s.Find("Canvas/Tutorial/Speech/Text")->GetComponent<engine::ui::RectTransform>()->size().y;
        const auto& steps = s.tutorial()->TutorialDataList;
        EXPECT_GE(steps.size(), 10u);
        EXPECT_LE(steps.size(), 14u);
        for (const game::SO_TutorialSequenceData* step : steps) {
            text->text = step->TutorialText;
            EXPECT_LE(text->preferredHeight(), room) << step->TutorialText;
        }
    }
}

TEST(FirstRunOnScreen, AReturningPlayerSeesNeitherTheIntroNorTheGhost) {
    for (int wanted : {0, 1}) {
        SCOPED_TRACE("wanted level " + std::to_string(wanted));
        FirstRun s(wanted);
        for (const char* path : {"Canvas/Intro", "Canvas/Tutorial", "Canvas/Tutorial Objectives"}) {
            EXPECT_EQ(s.Find(path) != nullptr, wanted == 0) << path;
        }
        EXPECT_EQ(s.Shown("Canvas/Intro"), wanted == 0);
        if (wanted == 0) continue;
        s.Tap("Canvas/Title Page/Start");
        ASSERT_EQ(s.gm->GetGameState(), GameState::GameStart);
        s.Run(3.0);
        EXPECT_TRUE(s.Find("Canvas/Player HUD/Bottom Bar/Summon Circle")->GetComponent<engine::ui::Button>()->interactable);
        EXPECT_TRUE(s.Shown("Battlefield/Edit Mode Click Area"));
        EXPECT_TRUE(s.Shown("Canvas/Speedy Ghost"));
    }
}

}  // namespace
