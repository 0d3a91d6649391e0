// The first-run intro: the lines on their timetable, the end by itself or by the skip control
// (exactly once, straight into the first battle), and the minions that set off one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/intro/IntroSequence.h"
#include "game/intro/Intro_MinionController.h"
#include "game/ui/UI_TitleScreen.h"
#include "tests/game/GameTestWorld.h"

namespace {

struct Line {
    float appear, duration;
};

// A new player's start-up with an intro of the given lines over a title page whose end of the
// intro starts the first battle.
struct IntroWorld {
    gametest::GameTestWorld g{{.runFirstFrame = false, .dataDir = {}}};
    game::IntroSequence* intro = nullptr;
    engine::GameObject* screen = nullptr;
    std::vector<engine::ui::Text*> lines;
    int battlesStarted = 0;

    explicit IntroWorld(const std::vector<Line>& timetable) {
        g.titlePage->AddComponent<game::UI_TitleScreen>();
        screen = g.world.CreateGameObject("Screen", g.intro->transform());
        screen->SetActive(false);
        intro = g.intro->AddComponent<game::IntroSequence>();
        intro->IntroScreen = screen;
        for (size_t i = 0; i < timetable.size(); ++i) {
            auto* text = g.world.CreateGameObject("Line " + std::to_string(i), screen->transform())->AddComponent<engine::ui::Text>();
            lines.push_back(text);
            intro->DialogueList.push_back({text, timetable[i].appear, timetable[i].duration});
        }
        g.gm->OnGameStart.AddListener([this] { ++battlesStarted; });
        g.Frame(0.0);  // start-up: the intro is shown over the title page
    }
    // The lines shown now, by index.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i]->gameObject()->activeInHierarchy()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    // Runs to `t` seconds after the intro's first frame, in frames of 1/50 s.
    double now = 0.0;
    void RunTo(double t) {
        g.RunSeconds(t - now);
        now = t;
    }
};

TEST(Intro, LinesShowOnTheirTimetableAndTheIntroEndsWithTheLastToFinish) {
    IntroWorld w({{0, 2}, {1, 2}, {4, 1}});
    ASSERT_TRUE(w.g.intro->activeSelf());
    struct Sample {
        double t;
        std::vector<int> shown;
    };
    const Sample samples[] = {{0.5, {0}},    {1.5, {0, 1}}, {2.5, {1}}, {3.5, {}},
                              {4.5, {2}},    {4.9, {2}}};
    for (const Sample& s : samples) {
        w.RunTo(s.t);
        SCOPED_TRACE(s.t);
        EXPECT_TRUE(w.screen->activeSelf());
        EXPECT_EQ(w.Shown(), s.shown);
        EXPECT_EQ(w.battlesStarted, 0);
    }
    w.RunTo(5.1);
    EXPECT_TRUE(w.intro->isSkipped);
    EXPECT_EQ(w.intro->currSequence, 3);
    EXPECT_FALSE(w.g.intro->activeSelf());
    EXPECT_FALSE(w.screen->activeSelf());
    EXPECT_EQ(w.battlesStarted, 1);  // the end of the intro confirms the necromancer
    w.RunTo(8.0);
    EXPECT_EQ(w.battlesStarted, 1);
}

TEST(Intro, SkippingDuringTheSecondLineEndsItAtOnceAndOnlyOnce) {
    IntroWorld w({{0, 2}, {1, 2}, {4, 1}});
    w.RunTo(1.5);
    ASSERT_EQ(w.Shown(), (std::vector<int>{0, 1}));
    w.intro->SkipSequence();
    w.intro->SkipSequence();  // a second press (or the last line's end) changes nothing
    EXPECT_FALSE(w.g.intro->activeSelf());
    EXPECT_FALSE(w.screen->activeSelf());
    EXPECT_EQ(w.battlesStarted, 1);
    EXPECT_EQ(w.g.gm->GetGameState(), game::GameState::GameStart);
    // The remaining line never shows, and the intro never ends a second time.
    for (double t = 1.6; t < 7.0; t += 0.1) {
        w.RunTo(t);
        ASSERT_TRUE(w.Shown().empty()) << t;
    }
    EXPECT_EQ(w.battlesStarted, 1);
}

TEST(Intro, AnIntroWithoutLinesEndsOnItsFirstFrame) {
    IntroWorld w({});
    w.RunTo(0.1);
    EXPECT_TRUE(w.intro->isSkipped);
    EXPECT_EQ(w.battlesStarted, 1);
}

TEST(Intro, TheMinionsSetOffWithinASecondEachAtTheirOwnMoment) {
    gametest::GameTestWorld g;
    std::vector<game::Intro_MinionController*> minions;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* go = g.world.CreateGameObject("Minion " + std::to_string(i));
        go->AddComponent<engine::Animator>();
        minions.push_back(go->AddComponent<game::Intro_MinionController>());
    }
    g.Frame();
    std::vector<float> delays;
    for (auto* m : minions) {
        EXPECT_GE(m->delay, 0.0f);
        EXPECT_LE(m->delay, game::Intro_MinionController::kMaxDelay);
        delays.push_back(m->delay);
    }
    EXPECT_NE(*std::min_element(delays.begin(), delays.end()), *std::max_element(delays.begin(), delays.end()));
    g.RunSeconds(0.5);
    for (auto* m : minions) {
        if (m->delay < 0.45f) {
            EXPECT_TRUE(m->SpriteAnimator->GetBool("isWalking")) << m->delay;
        }
        if (m->delay > 0.6f) {
            EXPECT_FALSE(m->SpriteAnimator->GetBool("isWalking")) << m->delay;
        }
    }
    g.RunSeconds(0.6);
    for (auto* m : minions) EXPECT_TRUE(m->SpriteAnimator->GetBool("isWalking"));
}

}  // namespace
