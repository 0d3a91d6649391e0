// The board as the player touches it: presses and drags through the engine's input, the
// interface in front of the board, edit mode and its spot, the depth of the circles, the
// limits of a drag, the back key and its question, and the board put back at battle start.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/circles/CraftingCircleAugment.h"
#include "game/necromancer/PlayerEditMode.h"
#include "game/ui/UI_LeaveBattle.h"
#include "tests/game/support/EconomyWorld.h"

using economytest::EconomyWorld;
using engine::Vector2;
using game::PlacementType;
using game::SummoningCircle;

namespace {

// The economy's world with what the board input needs: a camera over the battlefield, the
// interface system, the edit-mode spot, the sale line, the hint and the back key's question.
struct BoardWorld : EconomyWorld {
    game::Player& player = *g.player;
    engine::Camera* camera = nullptr;
    engine::GameObject* overlay = nullptr;  // an interface panel over the whole screen, hidden
    engine::GameObject* spot = nullptr;
    engine::GameObject* hint = nullptr;
    game::UI_LeaveBattle* question = nullptr;
    std::unique_ptr<engine::AudioClip> exitClick = gametest::MakeClip("sounds/exit_click", 0.2f);

    BoardWorld() {
        g.world.GetSystem<engine::Input>();
        g.world.GetSystem<engine::ui::UISystem>();
        camera = g.camera->AddComponent<engine::Camera>();
        camera->orthographicSize = 21.0f;
        g.gm->CameraPos_Battlefield = {0, 2, -10};
        g.gm->CameraPos_TitleScreen = {0, 2, -10};

        engine::GameObject* canvas = g.world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        overlay = g.world.CreateGameObject("Overlay", canvas->transform());
        auto* rt = overlay->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        overlay->AddComponent<engine::ui::Image>();
        overlay->SetActive(false);

        // As on the shipped battlefield, the board lies behind the edit-mode spot, which lies
        // behind the circles (the nearest the viewer is pressed first).
        board->transform()->SetPosition({0, -14, 2});
        // The edit-mode spot: the click area the game manager switches on in battle.
        spot = g.clickCollider;
        spot->transform()->SetPosition({0, -12, 1});
        auto* area = spot->AddComponent<engine::CircleCollider2D>();
        area->radius = 1.0f;
        area->isTrigger = true;
        spot->AddComponent<game::PlayerEditMode>();

        engine::Transform* sellLine = g.world.CreateGameObject("Sell Line")->transform();
        sellLine->SetPosition({0, -7, 0});
        circles->SellTopBoundary = sellLine;

        // The circles' NO ROOM mark.
        engine::GameObject* mark = g.library.CreateGameObject("No Room", prototype->transform());
        mark->SetActive(false);
        prototype->invalidGroup = mark;

        hint = g.world.CreateGameObject("Hint");
        player.PlacementInvalidText = hint->AddComponent<engine::ui::Text>();
        hint->SetActive(false);
        player.ExitEditModeClickSFX = exitClick.get();
        player.ClickLayer = engine::LayerMask::Everything();

        engine::GameObject* q = g.world.CreateGameObject("Leave Battle", canvas->transform());
        q->SetActive(false);
        question = q->AddComponent<game::UI_LeaveBattle>();
        player.LeaveBattlePrompt = question;
        g.Frame();
    }

    engine::Input& input() { return g.world.GetSystem<engine::Input>(); }
    Vector2 Screen(Vector2 worldPoint) const { return camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0}); }
    void Press(Vector2 at) {
        input().QueueMouseButton(0, true, Screen(at));
        g.Frame();
    }
    void Move(Vector2 to) {
        input().QueueMouseMove(Screen(to));
        g.Frame();
    }
    void Release() {
        input().QueueMouseButton(0, false, input().mousePosition());
        g.Frame();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release();
    }
    // A finger down on `from`, carried to `to` in a few moves, lifted.
    void Drag(Vector2 from, Vector2 to) {
        Press(from);
        for (int i = 1; i <= 3; ++i) Move(from + (to - from) * (static_cast<float>(i) / 3.0f));
        Release();
    }
    // A circle bought and carried from the spawn point to a free spot.
    SummoningCircle* BuyAndPlace(Vector2 at) {
        SummoningCircle* c = Buy();
        Drag(c->position2D(), at);
        return c;
    }
    float Depth(const SummoningCircle& c) const { return c.EditGroup->transform()->localPosition().z; }
    bool paused() { return g.world.time().timeScale == 0.0f; }
};

struct BoardInput : ::testing::Test {
    BoardWorld b;
    game::Player& player = b.player;
    void SetUp() override {
        b.StartBattle();
        player.essence = 1000.0f;
    }
};

}  // namespace

TEST_F(BoardInput, APressOnTheInterfaceNeverReachesTheBoard) {
    SummoningCircle* c = b.Buy();
    const Vector2 start = c->position2D();
    b.overlay->SetActive(true);
    b.g.Frame();
    b.Press(start);
    EXPECT_FALSE(player.isTouched);
    EXPECT_FALSE(c->isDragging);
    b.Move(start + Vector2{3, -3});
    b.Release();
    EXPECT_EQ(c->position2D(), start);
    EXPECT_FALSE(c->isDragging);

    // The same press with the panel gone picks the circle up.
    b.overlay->SetActive(false);
    b.g.Frame();
    b.Press(start);
    EXPECT_TRUE(player.isTouched);
    EXPECT_EQ(player.dragObj(), c);
    b.Release();
}

TEST_F(BoardInput, LeavingEditModeIsRefusedWhileACircleWaitsForAPlace) {
    struct Case {
        const char* name;
        bool overlap;  // dragged onto a placed circle rather than left where it was made
        PlacementType waiting;
    };
    const Case cases[] = {{"left at the spawn point", false, PlacementType::Default},
                          {"dropped onto another circle", true, PlacementType::Invalid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.g.gm->SetGameState(game::GameState::GameEndLose);
        b.StartBattle();
        player.essence = 1000.0f;
        SummoningCircle* placed = b.BuyAndPlace({-5, -15});
        player.ExitEditMode();
        ASSERT_FALSE(player.isEditMode());
        SummoningCircle* waiting = b.Buy();
        if (c.overlap) {
            // Held over the other circle: a drop there would push it out, so it is not let go.
            b.Press(waiting->position2D());
            b.Move({-5, -13});
            b.Move(placed->position2D());
        }
        ASSERT_EQ(waiting->GetPlacementType(), c.waiting);
        EXPECT_EQ(waiting->invalidGroup->activeSelf(), c.overlap);  // not by the outline's colour alone
        player.ToggleEditMode();
        EXPECT_TRUE(player.isEditMode());
        EXPECT_TRUE(b.hint->activeSelf());
        EXPECT_TRUE(b.paused());
        EXPECT_EQ(b.g.gm->ActiveSFXCount("sounds/exit_click"), 1u);  // the click sounds all the same
        if (c.overlap) b.Release();
    }
}

TEST_F(BoardInput, ADropOnAnOverlapPushesTheCircleOutAndAPressHidesTheHint) {
    SummoningCircle* placed = b.BuyAndPlace({-5, -15});
    player.ExitEditMode();
    SummoningCircle* dropped = b.Buy();
    player.ExitEditMode();
    ASSERT_TRUE(b.hint->activeSelf());
    b.Drag(dropped->position2D(), placed->position2D() + Vector2{0.5f, 0.0f});
    EXPECT_FALSE(b.hint->activeSelf());  // a new drag takes the hint away
    EXPECT_EQ(dropped->GetPlacementType(), PlacementType::Valid);
    EXPECT_FALSE(dropped->invalidGroup->activeSelf());
    EXPECT_GE((dropped->position2D() - placed->position2D()).magnitude(),
              dropped->actualCircleRadius() + placed->actualCircleRadius());
    player.ExitEditMode();
    EXPECT_FALSE(player.isEditMode());
    EXPECT_FALSE(b.paused());
}

TEST_F(BoardInput, TheCircleKeepsThePointUnderTheFinger) {
    SummoningCircle* c = b.Buy();
    const Vector2 start = c->position2D();
    const Vector2 grip = start + Vector2{0.4f, -0.3f};
    b.Press(grip);
    b.Move(grip + Vector2{2.0f, -3.0f});
    EXPECT_NEAR(c->position2D().x, start.x + 2.0f, 0.01f);
    EXPECT_NEAR(c->position2D().y, start.y - 3.0f, 0.01f);
    // Ended from outside (as the tutorial does) while the finger is still down: let go for good.
    player.ForceDragEnd();
    EXPECT_FALSE(c->isDragging);
    EXPECT_FALSE(player.isTouched);
    b.Move(grip + Vector2{-4.0f, -3.0f});
    EXPECT_NEAR(c->position2D().x, start.x + 2.0f, 0.01f);
    b.Release();
}

TEST_F(BoardInput, OnlyACraftingAugmentMakesAFreeCircle) {
    struct Case {
        game::CircleAugmentType type;
        size_t circles;
    };
    const Case cases[] = {{game::CircleAugmentType::Minion, 0}, {game::CircleAugmentType::Stats, 0},
                          {game::CircleAugmentType::Craft, 1}};
    const Vector2 at{7, -17};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::GameObject* go = b.g.world.CreateGameObject("Augment");
        go->transform()->SetPosition({at.x, at.y, 1});
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        go->AddComponent<game::CraftingCircleAugment>()->AugmentType = c.type;
        const float essence = player.essence;
        b.Tap(at);
        EXPECT_EQ(player.activeCircleList().size(), c.circles);
        EXPECT_GE(player.essence, essence);  // nothing paid
        engine::Destroy(go);
        b.g.Frame();
    }
}

TEST_F(BoardInput, TheDraggedCircleIsInFrontAndTheOthersStackByTheirLastDrag) {
    SummoningCircle* a = b.BuyAndPlace({-6, -15});
    SummoningCircle* c2 = b.BuyAndPlace({0, -16});
    SummoningCircle* c3 = b.BuyAndPlace({6, -15});
    b.Drag(a->position2D(), a->position2D() + Vector2{0, -1});
    EXPECT_EQ(player.draggableObjs(), (std::vector<game::I_Dragable*>{a, c3, c2}));
    EXPECT_EQ(b.Depth(*a), 0.0f);
    EXPECT_EQ(b.Depth(*c3), 2.0f);
    EXPECT_EQ(b.Depth(*c2), 4.0f);
    // While held, the picked-up circle is in front at once.
    b.Press(c2->position2D());
    EXPECT_EQ(b.Depth(*c2), 0.0f);
    EXPECT_EQ(b.Depth(*a), 2.0f);
    EXPECT_EQ(b.Depth(*c3), 4.0f);
    b.Release();
}

TEST_F(BoardInput, ADragStopsAtTheEdgesOfTheField) {
    struct Case {
        const char* name;
        Vector2 to;
        Vector2 expected;  // with r the circle's radius: the playable area widened by 1.1 at the
                           // sides, above the bottom edge, below the sale line
    };
    SummoningCircle* c = b.Buy();
    const float r = c->actualCircleRadius();
    const Case cases[] = {
        {"far left", {-40, -15}, {-10.0f - 1.1f + r, -15}},
        {"far right", {40, -15}, {10.0f + 1.1f - r, -15}},
        {"below the field", {0, -60}, {0, -19.0f + r + 0.01f}},
        {"far up the field", {0, 30}, {0, -7.0f - r}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        b.Drag(c->position2D(), k.to);
        EXPECT_NEAR(c->position2D().x, k.expected.x, 0.01f);
        EXPECT_NEAR(c->position2D().y, k.expected.y, 0.01f);
    }
    EXPECT_EQ(c->GetPlacementType(), PlacementType::Sell);  // the last one: its top rim left the board
}

TEST_F(BoardInput, ATouchSelectsAndDragsAndACancelledTouchLetsGo) {
    SummoningCircle* first = b.BuyAndPlace({-5, -15});
    SummoningCircle* second = b.Buy();
    b.input().SetTouchDevice(true);
    ASSERT_EQ(player.GetSelectedCircle(), second);
    // The mouse is not read on a touch device.
    b.Press(first->position2D());
    EXPECT_FALSE(player.isTouched);
    EXPECT_EQ(player.GetSelectedCircle(), second);
    b.Release();

    const Vector2 at = first->position2D();
    b.input().QueueTouch(1, engine::InputEvent::Type::TouchDown, b.Screen(at));
    b.g.Frame();
    EXPECT_EQ(player.GetSelectedCircle(), first);
    EXPECT_EQ(player.dragObj(), first);
    b.input().QueueTouch(1, engine::InputEvent::Type::TouchMove, b.Screen(at + Vector2{1, 0}));
    b.g.Frame();
    EXPECT_NEAR(first->position2D().x, at.x + 1.0f, 0.01f);
    b.input().QueueTouch(1, engine::InputEvent::Type::TouchCancel, b.Screen(at + Vector2{1, 0}));
    b.g.Frame();
    EXPECT_EQ(player.dragObj(), nullptr);
    EXPECT_FALSE(first->isDragging);
    EXPECT_FALSE(player.isTouched);
}

TEST_F(BoardInput, TheEditModeSpotTogglesEditMode) {
    ASSERT_FALSE(player.isEditMode());
    b.Tap({0, -12});
    EXPECT_TRUE(player.isEditMode());
    EXPECT_TRUE(b.paused());
    b.Tap({0.5f, -12.3f});
    EXPECT_FALSE(player.isEditMode());
    EXPECT_FALSE(b.paused());
    // A circle just made lies over the spot: the press lands on the circle, not the spot.
    SummoningCircle* c = b.Buy();
    b.Tap(c->position2D());
    EXPECT_TRUE(player.isEditMode());
    EXPECT_EQ(player.GetSelectedCircle(), c);
}

TEST_F(BoardInput, ClosingTheTomeInEditModeKeepsThePause) {
    player.ShowTomeInfo(true);
    EXPECT_TRUE(b.paused());
    player.ShowTomeInfo(false);
    EXPECT_FALSE(b.paused());
    b.Buy();
    player.ShowTomeInfo(true);
    player.ShowTomeInfo(false);
    EXPECT_TRUE(b.paused());
    EXPECT_TRUE(player.isEditMode());
}

TEST_F(BoardInput, TheBackKeyAsksBeforeLeavingABattle) {
    auto back = [&] {
        b.input().QueueKey(engine::KeyCode::Back, true);
        b.g.Frame();
        b.input().QueueKey(engine::KeyCode::Back, false);
        b.g.Frame();
    };
    back();
    EXPECT_TRUE(b.question->isOpen());
    EXPECT_TRUE(b.paused());
    EXPECT_EQ(b.g.gm->GetGameState(), game::GameState::GameStart);
    back();  // pressed again: the question closes and the battle goes on
    EXPECT_FALSE(b.question->isOpen());
    EXPECT_FALSE(b.paused());

    // In edit mode, staying keeps edit mode's pause.
    b.Buy();
    back();
    b.question->Stay();
    EXPECT_TRUE(b.paused());
    EXPECT_TRUE(player.isEditMode());

    // Leaving loses the battle; outside a battle the key sends the game to the background.
    back();
    b.question->Leave();
    EXPECT_EQ(b.g.gm->GetGameState(), game::GameState::GameEndLose);
    EXPECT_FALSE(b.question->isOpen());
    EXPECT_FALSE(b.paused());
    const int before = b.input().backgroundRequests();
    back();
    EXPECT_EQ(b.input().backgroundRequests(), before + 1);
    EXPECT_FALSE(b.question->isOpen());
    EXPECT_EQ(b.g.gm->GetGameState(), game::GameState::GameEndLose);
}

TEST_F(BoardInput, TheQuestionClosesWhenTheBattleEndsAnotherWay) {
    b.question->Open();
    b.g.gm->SetGameState(game::GameState::GameEndWin);
    EXPECT_FALSE(b.question->isOpen());
}

TEST_F(BoardInput, EveryBattleStartsOnTheBoardAsItWasMade) {
    engine::Transform* board = b.board->transform();
    board->SetPosition({1, -13, 0});
    board->SetLocalScale({1.5f, 1.2f, 1});
    b.g.gm->SetGameState(game::GameState::GameEndWin);
    b.StartBattle();
    EXPECT_EQ(board->position(), (engine::Vector3{0, -14, 2}));
    EXPECT_EQ(board->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(player.defaultGraveyardPosition, (engine::Vector3{0, -14, 2}));
}
