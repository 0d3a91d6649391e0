// The guided first battle: each kind of step (by time, by a press on the ghost, by an action)
// and what it lets the player touch, the drag objective, edit-mode changes during a hold, the
// timeline that waits for the last step, the controls released after it, and the first circle.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/SO_TutorialSequenceData.h"
#include "game/tutorial/TutorialSequence.h"
#include "game/waves/SO_EnemyBattleData.h"
#include "game/waves/WaveManager.h"
#include "tests/game/support/EconomyWorld.h"

using game::SO_TutorialSequenceData;
using game::TutorialSequence;

namespace {

// A step that ends by its hold of `hold` seconds, controls all locked.
SO_TutorialSequenceData Timed(float hold, const std::string& text = "line") {
    SO_TutorialSequenceData s;
    s.TutorialText = text;
    s.MoveDuration = 0.5f;
    s.HoldDuration = hold;
    return s;
}
SO_TutorialSequenceData Click(const std::string& text = "click") {
    SO_TutorialSequenceData s = Timed(1.0f, text);
    s.ClickToContinue = true;
    s.isTutorialGhostEnabled = true;
    return s;
}

// The battle interface the tutorial drives, on the economy's world, with a wave manager whose
// one battle waits for the tutorial (as the first battle's data does).
struct TutorialWorld {
    economytest::EconomyWorld e;
    gametest::GameTestWorld& g = e.g;
    std::deque<SO_TutorialSequenceData> steps;
    TutorialSequence* tutorial = nullptr;
    engine::ui::Button* ghost = nullptr;
    engine::ui::Image* ghostImage = nullptr;
    engine::ui::Text* line = nullptr;
    engine::ui::Image* helpIcon = nullptr;
    engine::ui::Button* summon = nullptr;
    engine::ui::Button* reroll = nullptr;
    engine::ui::Button* levelUp = nullptr;
    engine::ui::Button* rerollMutation = nullptr;
    engine::ui::Button* help = nullptr;
    engine::Transform* marker = nullptr;
    game::WaveManager* waves = nullptr;
    game::SO_EnemyBattleData battle;

    TutorialWorld() {
        auto button = [&](const char* name, engine::Transform* parent = nullptr) {
            engine::GameObject* go = g.world.CreateGameObject(name, parent);
            go->AddComponent<engine::ui::RectTransform>();
            return go->AddComponent<engine::ui::Button>();
        };
        engine::Transform* ui = g.tutorialUI->transform();
        ghost = button("Ghost", ui);
        ghostImage = g.world.CreateGameObject("Image", ghost->transform())->AddComponent<engine::ui::Image>();
        line = g.world.CreateGameObject("Line", ui)->AddComponent<engine::ui::Text>();
        summon = button("Summon Circle");
        reroll = button("Reroll");
        levelUp = button("Level Up");
        rerollMutation = button("Reroll Mutation");
        help = button("Help");
        helpIcon = g.world.CreateGameObject("Icon", help->transform())->AddComponent<engine::ui::Image>();
        marker = g.world.CreateGameObject("Drag Here")->transform();
        marker->SetPosition({5, -16, 0});
        marker->gameObject()->SetActive(false);

        tutorial = g.tutorialUI->AddComponent<TutorialSequence>();
        tutorial->TutorialGhost = ghost;
        tutorial->GhostImage = ghostImage;
        tutorial->TutorialText = line;
        tutorial->SummonCircle = summon;
        tutorial->RerollCircle = reroll;
        tutorial->LevelUp = levelUp;
        tutorial->RerollMutation = rerollMutation;
        tutorial->Help = help;
        tutorial->HelpIcon = helpIcon;
        tutorial->EditMode = g.clickCollider;
        tutorial->DragHere1 = marker;
        // The scene binds the ghost's press to the next step.
        ghost->OnClick.AddListener(tutorial, [this] { tutorial->NextSequence(); });

        battle.ManualStartWave = true;
        waves = g.world.CreateGameObject("Waves")->AddComponent<game::WaveManager>();
        waves->EnemyBattleData = {game::EnemyBattleDataGroup{{&battle}}};
        g.Frame();
        g.world.log().Clear();
    }
    ~TutorialWorld() { g.world.ResetScene(); }

    // The first battle with these steps; runs until the first step's glide has begun.
    void Begin(std::vector<SO_TutorialSequenceData> list) {
        for (auto& s : list) {
            steps.push_back(std::move(s));
            tutorial->TutorialDataList.push_back(&steps.back());
        }
        g.player->WantedLevel = 0;
        g.gm->ToBattle();
        Run(TutorialSequence::kFirstStepDelay + 0.02);
    }
    // Frames of 1/50 s (a fixed step each) for the given seconds.
    void Run(double seconds) { g.RunSeconds(seconds); }
    // Runs until the current step's glide is over and its hold has begun.
    void ToHold() { Run(0.8); }
    int step() const { return tutorial->currSequence; }
    bool lineShown() const { return line->gameObject()->activeSelf(); }
    bool ended() const { return !g.tutorialUI->activeSelf(); }
    void Tap(engine::ui::Button* b) {
        if (b->interactable) b->OnClick.Invoke();
    }
};

TEST(Tutorial, TheFirstBattleShowsTheGhostWithItsLineAfterTheFirstGlide) {
    TutorialWorld w;
    SO_TutorialSequenceData welcome = Timed(3.0f, "Boo!");
    welcome.MovePosition = {200, 300};
    welcome.FlipGhostWhenMoving = true;
    w.Begin({welcome, Timed(1.0f)});
    EXPECT_TRUE(w.ghost->gameObject()->activeSelf());
    EXPECT_FALSE(w.helpIcon->gameObject()->activeSelf());
    EXPECT_FALSE(w.lineShown());  // hidden during the glide
    EXPECT_TRUE(w.ghostImage->flipX);
    w.ToHold();
    auto* rt = w.ghost->gameObject()->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{200, 300}));
    EXPECT_TRUE(w.lineShown());
    EXPECT_EQ(w.line->text, "Boo!");
    EXPECT_FALSE(w.ghostImage->flipX);  // the hold faces the other way (FlipGhostWhenHold off)
}

TEST(Tutorial, EachStepSetsWhatThePlayerMayTouch) {
    struct Case {
        const char* what;
        bool ghost, summon, reroll, levelUp, rerollMutation, help, editMode;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, false, false, false},
        {"the buy button and the ghost", true, true, false, false, false, false, false},
        {"everything", true, true, true, true, true, true, true},
        {"the edit-mode spot and the level-up", false, false, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialWorld w;
        SO_TutorialSequenceData s = Click();
        s.isTutorialGhostEnabled = c.ghost;
        s.isSummonCircleEnabled = c.summon;
        s.isRerollCircleEnabled = c.reroll;
        s.isLevelUpEnabled = c.levelUp;
        s.isRerollMutationEnabled = c.rerollMutation;
        s.isHelpEnabled = c.help;
        s.isEditModeEnabled = c.editMode;
        w.Begin({s});
        // Until the hold, everything is locked and the edit-mode spot is off.
        for (auto* b : {w.summon, w.reroll, w.levelUp, w.rerollMutation, w.help}) EXPECT_FALSE(b->interactable);
        EXPECT_FALSE(w.g.clickCollider->activeSelf());
        w.ToHold();
        EXPECT_EQ(w.ghost->interactable, c.ghost);
        EXPECT_EQ(w.summon->interactable, c.summon);
        EXPECT_EQ(w.reroll->interactable, c.reroll);
        EXPECT_EQ(w.levelUp->interactable, c.levelUp);
        EXPECT_EQ(w.rerollMutation->interactable, c.rerollMutation);
        EXPECT_EQ(w.help->interactable, c.help);
        EXPECT_EQ(w.g.clickCollider->activeSelf(), c.editMode);
    }
}

TEST(Tutorial, AClickStepWaitsForTheGhostAnEditModeChangeOrItsObjective) {
    enum class Trigger { Ghost, EnterEditMode, LeaveEditMode };
    for (Trigger t : {Trigger::Ghost, Trigger::EnterEditMode, Trigger::LeaveEditMode}) {
        SCOPED_TRACE(static_cast<int>(t));
        TutorialWorld w;
        SO_TutorialSequenceData wait = Click();
        wait.isTutorialGhostEnabled = t == Trigger::Ghost;
        if (t == Trigger::LeaveEditMode) {
            w.Begin({Click(), wait, Click()});
            w.ToHold();
            w.g.player->EnterEditMode();  // the first step gives way to the one under test
            ASSERT_EQ(w.step(), 1);
        } else {
            w.Begin({wait, Click()});
        }
        const int before = w.step();
        w.ToHold();
        w.Run(30.0);  // a long wait: nothing advances by itself
        EXPECT_EQ(w.step(), before);
        switch (t) {
            case Trigger::Ghost: w.Tap(w.ghost); break;
            case Trigger::EnterEditMode: w.g.player->EnterEditMode(); break;
            case Trigger::LeaveEditMode: w.g.player->ExitEditMode(); break;
        }
        EXPECT_EQ(w.step(), before + 1);
    }
}

TEST(Tutorial, ALockedGhostIgnoresPressesAndATimedHoldRunsOnGameTime) {
    TutorialWorld w;
    w.Begin({Timed(2.0f), Click()});
    w.ToHold();
    w.Tap(w.ghost);  // not enabled in this step
    EXPECT_EQ(w.step(), 0);
    w.g.gm->PauseGame();  // a page that pauses (not edit mode) stops the hold's clock
    w.Run(5.0);
    EXPECT_EQ(w.step(), 0);
    w.g.gm->ResumeGame();
    w.Run(1.5);
    EXPECT_EQ(w.step(), 0);
    w.Run(0.6);
    EXPECT_EQ(w.step(), 1);
}

TEST(Tutorial, TheDragObjectiveWantsTheNewCircleWithinOneUnitOfTheMarkerEvenMidDrag) {
    TutorialWorld w;
    SO_TutorialSequenceData drag = Click("Drag it there");
    drag.isTutorialGhostEnabled = false;
    drag.ObjectiveID = SO_TutorialSequenceData::kObjectiveDragToMarker;
    drag.canDragSummoningCircle = true;
    SO_TutorialSequenceData buy = Click("Buy one");
    buy.isTutorialGhostEnabled = false;
    buy.isSummonCircleEnabled = true;
    w.Begin({buy, drag, Click()});
    w.ToHold();
    w.g.player->SpawnSummoningCircle(true);  // enters edit mode: the drag step begins
    ASSERT_EQ(w.step(), 1);
    game::SummoningCircle* circle = w.g.player->GetLastCreatedCircle();
    ASSERT_NE(circle, nullptr);
    w.ToHold();
    EXPECT_TRUE(w.marker->gameObject()->activeSelf());
    auto* collider = circle->gameObject()->GetComponent<engine::CircleCollider2D>();
    EXPECT_TRUE(collider->enabled());

    // Dropped 1.2 units away: not there yet.
    circle->OnDrag(circle->position2D());
    circle->OnDrag({5.0f + 1.2f, -16.0f});
    circle->OnDragEnd();
    w.Run(0.1);
    EXPECT_EQ(w.step(), 1);
    EXPECT_TRUE(w.marker->gameObject()->activeSelf());

    // Carried to 0.9 units, the finger still down: done at once, and the drag is ended for it.
    circle->OnDrag(circle->position2D());
    circle->OnDrag({5.0f, -16.0f + 0.9f});
    w.Run(0.02);
    EXPECT_EQ(w.step(), 2);
    EXPECT_EQ(w.tutorial->currObjective, 0);
    EXPECT_FALSE(w.marker->gameObject()->activeSelf());
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(w.g.player->dragObj(), nullptr);
}

TEST(Tutorial, AnEditModeChangeDuringATimedHoldAdvancesOneStepAndTheHoldStillOneMore) {
    TutorialWorld w;
    w.Begin({Timed(2.0f), Click("one"), Click("two"), Click("three")});
    w.ToHold();
    w.Run(0.5);
    w.g.player->EnterEditMode();  // pauses the game: the rest of the hold runs on real time
    EXPECT_EQ(w.step(), 1);
    w.Run(1.0);
    EXPECT_EQ(w.step(), 1);
    w.Run(0.6);
    EXPECT_EQ(w.step(), 2);  // the first hold ran out
    w.Run(5.0);
    EXPECT_EQ(w.step(), 2);  // and nothing else
}

TEST(Tutorial, TheTimelineWaitsForTheLastStepThenStartsOnceWithEveryControlReleased) {
    TutorialWorld w;
    w.Begin({Timed(1.0f), Timed(1.0f), Timed(1.0f)});
    ASSERT_TRUE(w.waves->isWaveInit);
    // Three glides of 0.5 s, three holds of 1 s, two gaps of 0.1 s: 4.7 s after the first glide
    // began, the last hold ends.
    w.Run(4.5);
    EXPECT_EQ(w.step(), 2);
    EXPECT_FALSE(w.ended());
    w.Run(1.0);  // the timeline's first tick is one second after it starts
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 0.0f);
    EXPECT_TRUE(w.ended());
    w.Run(1.0);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 1.0f);

    for (auto* b : {w.summon, w.reroll, w.levelUp, w.rerollMutation, w.help}) EXPECT_TRUE(b->interactable);
    EXPECT_TRUE(w.g.clickCollider->activeSelf());
    EXPECT_TRUE(w.helpIcon->gameObject()->activeSelf());
    EXPECT_FALSE(w.ghost->gameObject()->activeSelf());
    EXPECT_FALSE(w.marker->gameObject()->activeSelf());
    // An edit-mode change after the end moves nothing.
    w.g.player->EnterEditMode();
    w.g.player->ExitEditMode();
    EXPECT_EQ(w.step(), 3);
    EXPECT_TRUE(w.ended());
}

TEST(Tutorial, ABattleLostMidwayReleasesTheControlsAndTheNextFirstBattleStartsOver) {
    TutorialWorld w;
    w.Begin({Click(), Click(), Click()});
    w.ToHold();
    w.Tap(w.ghost);
    ASSERT_EQ(w.step(), 1);
    w.g.gm->SetGameState(game::GameState::GameEndLose);
    EXPECT_TRUE(w.ended());
    for (auto* b : {w.summon, w.reroll, w.levelUp, w.rerollMutation, w.help}) EXPECT_TRUE(b->interactable);
    EXPECT_FALSE(w.g.clickCollider->activeSelf());  // outside a battle the spot stays inert
    w.Run(3.0);
    EXPECT_FLOAT_EQ(w.waves->currElapsedTime, 0.0f);  // the timeline never started

    w.g.gm->SetGameState(game::GameState::TitleScreen);
    w.g.gm->ToBattle();
    EXPECT_FALSE(w.ended());
    EXPECT_EQ(w.step(), 0);
    EXPECT_FALSE(w.summon->interactable);
}

TEST(Tutorial, TheFirstCircleOfTheTutorialIsThePoolsFirstTypeAndLaterOnesAreDrawn) {
    TutorialWorld w;
    for (auto family : {game::BaseMinionType::Skeleton, game::BaseMinionType::Cultist, game::BaseMinionType::Lamia}) {
        w.e.AddType(family, w.e.ghoul.data.get(), {economytest::Band(3)});
    }
    w.Begin({Click()});
    const game::SO_SummoningCircle* first = w.g.player->circlePool().front();
    std::vector<const game::SO_SummoningCircle*> types;
    for (int i = 0; i < 12; ++i) {
        w.g.player->essence = 1000;
        w.g.player->SpawnSummoningCircle(true);
        types.push_back(w.g.player->GetLastCreatedCircle()->summonCircleData());
    }
    EXPECT_EQ(types.front(), first);
    EXPECT_TRUE(w.tutorial->firstCircleSummoned);
    EXPECT_TRUE(std::any_of(types.begin() + 1, types.end(), [&](auto* t) { return t != first; }));
}

}  // namespace
