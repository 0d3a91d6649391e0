// The presentation helpers: each one's timing rule (which clock it follows, when it turns, jumps,
// flips or lets go) in one table, the safe-area padding's rounding, and the helpers that keep an
// object's place, turn or size under a parent that moves.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/presentation/AbsoluteScale.h"
#include "game/presentation/FloatingGhost.h"
#include "game/presentation/KeepOffset.h"
#include "game/presentation/NoRotation.h"
#include "game/presentation/RandomSprite.h"
#include "game/presentation/SpinObject.h"
#include "game/ui/UI_EnableButtonAfterShortDelay.h"
#include "game/ui/UI_HighlightMover.h"
#include "game/ui/UI_RotateAroundTarget.h"
#include "game/ui/UI_SafeAreaPadding.h"
#include "game/ui/UI_SpriteBookFlipper.h"
#include "tests/support/QuietWorld.h"

using engine::GameObject;
using engine::Vector2;
using engine::World;

namespace {

// Counts how often its object is switched on.
struct EnableCounter : engine::Behaviour {
    // Adding the component to an active object counts as the first enabling; every later one is a
    // switch from off to on.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

constexpr double kFrame = 1.0 / 60.0;

// Seconds are real time; the world's timeScale decides how much of it reaches game time. With a
// timeScale of 0 these frames move only helpers that follow real time.
void RunFrames(World& w, int frames, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) w.Frame(seconds);
}

std::string Xy(Vector2 p) { return engine::Format("({0:F2}, {1:F2})", p.x, p.y); }

// An interface element on a canvas of its own (the interface laid out every frame).
engine::ui::RectTransform* Element(World& w, GameObject* canvas, const char* name, Vector2 at) {
    GameObject* go = w.CreateGameObject(name, canvas->transform());
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->sizeDelta = {20, 20};
    rt->anchoredPosition = at;
    return rt;
}

// The screen size is set before the canvas is made. The UI system is asked for although its result
// is dropped: the call is there to have it in the world.
GameObject* UiCanvas(World& w) {
    w.GetSystem<engine::RenderSystem>().SetScreenSize(1080, 1920);
    w.GetSystem<engine::ui::UISystem>();
    GameObject* canvas = w.CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    return canvas;
}

// A shine sweeping a canvas unit a frame from x 0 towards 30.5, laid out on its first frame.
game::UI_HighlightMover* Shine(World& w, float endPause) {
    // A speed of 60 units a second at 60 frames a second is one unit a frame. The end at 30.5 lies
    // between two steps, so summed rounding errors cannot decide which frame crosses it: step 30
    // is clearly short, step 31 clearly past.
    auto* rt = Element(w, UiCanvas(w), "Shine", {0, 0});
    auto* mover = rt->gameObject()->AddComponent<game::UI_HighlightMover>();
    mover->moveSpeedX = 60.0f;
    mover->TargetDestinationX = 30.5f;
    mover->EndPauseDuration = endPause;
    mover->highlighter = rt;
    return mover;
}

}  // namespace

// Each case builds one helper in a fresh world, plays a fixed number of frames and packs what it
// saw into a string, so a single comparison covers several moments. The cases that prove real time
// run with timeScale 0, where game time makes no progress.
TEST(PresentationHelpers, EachFollowsItsClockAndTurnsWhenItsRuleSays) {
    struct Case {
        const char* what;
        float timeScale;
        std::function<std::string(World&)> run;  // builds the helper, plays frames, tells what it sees
        std::string expected;
    };
    const Case cases[] = {
        {"a flip book of one object hides it and shows it again at every interval", 1.0f,
         [](World& w) {
             GameObject* page = w.CreateGameObject("Page");
             auto* counter = page->AddComponent<EnableCounter>();
             GameObject* book = w.CreateGameObject("Book");
             auto* flipper = book->AddComponent<game::UI_SpriteBookFlipper>();
             flipper->FlipInterval = 0.5f;
             flipper->SpriteObjects = {page};
             // The flipper was added to an active book before its fields were filled. Switching
             // the book off and on runs its enabling again, now with the page and the interval in
             // place.
             book->SetActive(false);
             book->SetActive(true);
             RunFrames(w, 93);  // three intervals and a little
             // 93 frames are 1.55 s, past the flips at 0.5, 1.0 and 1.5 s. With one page the index
             // wraps to 0 each time, and the page is enabled once on adding the counter and once
             // per flip: 1 + 3 = 4.
             return engine::Format("index {0}, shown {1}, switched on {2} times", flipper->currIndex,
                                   page->activeSelf() ? 1 : 0, counter->enables);
         },
         "index 0, shown 1, switched on 4 times"},
        {"a flip book of three turns its pages on game time and starts again from the first", 1.0f,
         [](World& w) {
             GameObject* pages[3] = {w.CreateGameObject("A"), w.CreateGameObject("B"), w.CreateGameObject("C")};
             pages[1]->SetActive(false);
             pages[2]->SetActive(false);
             GameObject* book = w.CreateGameObject("Book");
             auto* flipper = book->AddComponent<game::UI_SpriteBookFlipper>();
             flipper->SpriteObjects = {pages[0], pages[1], pages[2]};
             book->SetActive(false);
             book->SetActive(true);
             RunFrames(w, 130);  // two flips
             const std::string after = std::to_string(flipper->currIndex) + (pages[2]->activeSelf() ? "C" : "-");
             // The 120 paused frames are two real seconds, long enough for a flip to show if the
             // pages followed real time.
             w.time().timeScale = 0.0f;
             RunFrames(w, 120);  // paused: no flip
             const std::string paused = std::to_string(flipper->currIndex);
             book->SetActive(false);
             book->SetActive(true);
             return after + " " + paused + " " + std::to_string(flipper->currIndex);
         },
         "2C 2 0"},
        {"a highlight without an end pause jumps back and sweeps on at once, on real time", 0.0f,
         [](World& w) {
             // Game time stands still in this case, so every step seen is driven by real time.
             // With an end pause of 0 the jump back leaves isPaused false.
             auto* mover = Shine(w, 0.0f);
             auto* rt = mover->highlighter.get();
             RunFrames(w, 30);  // a canvas unit a frame from the first
             const std::string before = engine::Format("{0:F0}", rt->anchoredPosition.x);
             RunFrames(w, 1);  // past 30.5: back to 0
             const std::string jumped = engine::Format("{0:F0}", rt->anchoredPosition.x);
             RunFrames(w, 6);
             return before + " " + jumped + " " + engine::Format("{0:F0}", rt->anchoredPosition.x) +
                    (mover->isPaused ? " paused" : " moving");
         },
         "30 0 6 moving"},
        {"a highlight with an end pause rests that long in real time before the next sweep", 0.0f,
         [](World& w) {
             auto* mover = Shine(w, 0.5f);
             auto* rt = mover->highlighter.get();
             // 31 frames pass the end and jump back to 0; the 32nd is already rest. The next 27
             // make about 0.47 s, short of the 0.5 s, and the last six make about 0.57 s, past it.
             RunFrames(w, 32);
             RunFrames(w, 27);  // 0.45 s of the pause
             const std::string resting = engine::Format("{0:F0}", rt->anchoredPosition.x) + (mover->isPaused ? "p" : "m");
             RunFrames(w, 6);
             return resting + " " + (mover->isPaused ? "p" : "m");
         },
         "0p m"},
        {"a floating ghost with a frame longer than its way lands on the end before turning", 1.0f,
         [](World& w) {
             GameObject* go = w.CreateGameObject("Ghost");
             go->transform()->SetPosition({1, 0, 5});
             // The object is off while the component is added and filled, so the ghost's first
             // enabling already sees the offset and the duration.
             go->SetActive(false);
             auto* ghost = go->AddComponent<game::FloatingGhost>();
             ghost->PositionOffset = {2, 1};
             ghost->AnimationDuration = 0.1f;
             go->SetActive(true);
             // A frame of 0.25 s overshoots the 0.1 s way. The ghost stops at start plus offset,
             // (1 + 2, 0 + 1), and turns; the remaining 0.15 s is not spent on the way back. The
             // start's z of 5 comes out as 0.
             w.Frame(0.25);
             const engine::Vector3 end = go->transform()->position();
             const std::string landed = Xy({end.x, end.y}) + engine::Format(" z {0:F0} ", end.z) +
                                        (ghost->isForward ? "on" : "back");
             // Half the duration brings it halfway back, from (3, 1) to (2, 0.5).
             w.Frame(0.05);
             const engine::Vector3 half = go->transform()->position();
             return landed + " " + Xy({half.x, half.y});
         },
         "(3.00, 1.00) z 0 back (2.00, 0.50)"},
        {"a floating ghost stands still while the game is paused", 0.0f,
         [](World& w) {
             GameObject* go = w.CreateGameObject("Ghost");
             go->SetActive(false);
             auto* ghost = go->AddComponent<game::FloatingGhost>();
             ghost->PositionOffset = {0, 4};
             go->SetActive(true);
             RunFrames(w, 30);
             const engine::Vector3 p = go->transform()->position();
             return Xy({p.x, p.y});
         },
         "(0.00, 0.00)"},
        {"a spinning object turns clockwise by its speed in game time, and not while paused", 1.0f,
         [](World& w) {
             GameObject* go = w.CreateGameObject("Rune");
             go->AddComponent<game::SpinObject>();
             RunFrames(w, 15);  // a quarter of a second at 360 degrees a second
             // A quarter of a second at 360 degrees a second is 90, negative because the turn is
             // clockwise. The paused frames that follow add nothing.
             const float turned = go->transform()->rotation().zAngle();
             w.time().timeScale = 0.0f;
             RunFrames(w, 15);
             return engine::Format("{0:F0} {1:F0}", turned, go->transform()->rotation().zAngle());
         },
         "-90 -90"},
        {"a delayed button takes presses only after its delay in real time, each time it is shown", 0.0f,
         [](World& w) {
             GameObject* go = w.CreateGameObject("Close");
             go->SetActive(false);
             auto* button = go->AddComponent<engine::ui::Button>();
             go->AddComponent<game::UI_EnableButtonAfterShortDelay>()->DelayDuration = 0.5f;
             go->SetActive(true);
             // The five digits are read when shown, after 0.45 s, after 0.55 s, when hidden, and
             // 0.1 s after being shown again. Only the third comes after the 0.5 s delay; hiding
             // takes presses away at once, and showing starts the delay over.
             std::string seen = button->interactable ? "1" : "0";
             RunFrames(w, 27);
             seen += button->interactable ? "1" : "0";
             RunFrames(w, 6);
             seen += button->interactable ? "1" : "0";
             go->SetActive(false);
             seen += button->interactable ? "1" : "0";
             go->SetActive(true);
             RunFrames(w, 6);
             return seen + (button->interactable ? "1" : "0");
         },
         "00100"},
        {"an element orbits its target by its angle a second of game time", 1.0f,
         [](World& w) {
             GameObject* canvas = UiCanvas(w);
             auto* centre = Element(w, canvas, "Centre", {0, 0});
             auto* moon = Element(w, canvas, "Moon", {100, 0});
             auto* orbit = moon->gameObject()->AddComponent<game::UI_RotateAroundTarget>();
             orbit->OrbitTarget = centre;
             // 90 degrees a second for 60 frames is a quarter turn counterclockwise: (100, 0) goes
             // to (0, 100). The element's own angle turns along by the same 90 degrees.
             orbit->RotateAngle = 90.0f;
             RunFrames(w, 60);
             return Xy(moon->anchoredPosition) + engine::Format(" {0:F0}", moon->transform()->rotation().zAngle());
         },
         "(0.00, 100.00) 90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w{testsupport::QuietWorld()};
        w.time().timeScale = c.timeScale;
        EXPECT_EQ(c.run(w), c.expected);
    }
}

// The strip is screenHeight minus safeTop, divided by 1.6. Both 2.5 and 7.5 are in the table
// because together they tell rounding to even apart from rounding up (3 and 8) and from cutting
// off (2 and 7).
TEST(PresentationHelpers, SafeAreaPaddingIsTheStripAboveTheSafeAreaOverOnePointSixHalvesToEven) {
    struct Case {
        // safeTop is the height of the safe area's upper edge above the bottom of the screen, so
        // equal values mean no strip.
        float screenHeight, safeTop;
        int padding;
    };
    const Case cases[] = {
        {1920, 1920, 0},   // no notch
        {1920, 1880, 25},  // a 40-pixel notch
        {1920, 1916, 2},   // 2.5 goes down to 2
        {1920, 1908, 8},   // 7.5 goes up to 8
        {1920, 1917, 2},   // 1.875
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::UI_SafeAreaPadding::TopPadding(c.screenHeight, c.safeTop), c.padding) << c.safeTop;
    }
    // On a page: without a notch the padding is 0; with one it is set on the first frame.
    for (const auto& [notch, padding] : {std::pair{0.0f, 0.0f}, std::pair{64.0f, 40.0f}}) {
        World w{testsupport::QuietWorld()};
        w.GetSystem<engine::RenderSystem>().SetScreenSize(1080, 1920);
        w.GetSystem<engine::ui::UISystem>().SetSafeArea(engine::Rect{0, 0, 1080, 1920 - notch});
        GameObject* go = w.CreateGameObject("Column");
        auto* group = go->AddComponent<engine::ui::VerticalLayoutGroup>();
        // A value no case expects, so that the 0 without a notch proves the padding was written
        // and not left alone. The notch of 64 gives 64 / 1.6 = 40.
        group->padding.top = 99;
        go->AddComponent<game::UI_SafeAreaPadding>();
        w.Frame(kFrame);
        EXPECT_EQ(group->padding.top, padding) << notch;
    }
}

TEST(PresentationHelpers, FollowersKeepTheirOffsetTurnAndSizeUnderAMovingParent) {
    World w{testsupport::QuietWorld()};
    GameObject* parent = w.CreateGameObject("Unit");
    parent->transform()->SetPosition({5, 5, 0});
    auto child = [&](const char* name) {
        GameObject* go = w.CreateGameObject(name, parent->transform());
        go->transform()->SetLocalPosition({0, 1, 0});
        return go;
    };
    GameObject* label = child("Label");
    label->AddComponent<game::KeepOffset>();
    GameObject* bar = child("Bar");
    bar->AddComponent<game::NoRotation>();
    GameObject* turnOnly = child("Turn Only");
    turnOnly->AddComponent<game::NoRotation>()->OnlyRotation = true;
    GameObject* badge = child("Badge");
    auto* absolute = badge->AddComponent<game::AbsoluteScale>();
    absolute->defaultScale = 1.0f;

    // A plain child at local (0, 1) would be scaled to (0, 4), turned to (-4, 0) and end at (-2,
    // 3). KeepOffset and the full NoRotation hold the offset (0, 1) in world axes instead, giving
    // (2, 4); with OnlyRotation the position follows the parent and just the angle is held at 0.
    parent->transform()->SetPosition({2, 3, 0});
    parent->transform()->SetLocalRotation(engine::Quaternion::AngleZ(90));
    parent->transform()->SetLocalScale({2, 4, 1});
    w.Frame(kFrame);
    auto at = [](GameObject* go) { return go->transform()->position(); };
    EXPECT_EQ(Xy({at(label).x, at(label).y}), "(2.00, 4.00)");  // beside the parent, unturned, unscaled
    EXPECT_EQ(Xy({at(bar).x, at(bar).y}), "(2.00, 4.00)");
    EXPECT_NEAR(bar->transform()->rotation().zAngle(), 0.0f, 1e-3f);
    EXPECT_NEAR(turnOnly->transform()->rotation().zAngle(), 0.0f, 1e-3f);
    EXPECT_EQ(Xy({at(turnOnly).x, at(turnOnly).y}), "(-2.00, 3.00)");  // follows the turned, scaled parent
    // The local scale becomes defaultScale over the parent's scale, 1 / 2 and 1 / 4, so the size
    // in the world is 1 on both axes.
    absolute->SetAbsoluteScale(parent);
    EXPECT_EQ(Xy({badge->transform()->localScale().x, badge->transform()->localScale().y}), "(0.50, 0.25)");
    absolute->SetAbsoluteScale(nullptr);  // nothing to keep to: unchanged
    EXPECT_EQ(Xy({badge->transform()->lossyScale().x, badge->transform()->lossyScale().y}), "(1.00, 1.00)");
}

TEST(PresentationHelpers, ARandomSpriteIsDrawnAnewAtEveryEnablingFromTheSeededDraws) {
    // The renderers and the sprite lists are given the addresses of these, so they are declared
    // before the worlds and outlive them.
    engine::Sprite a, b, c;
    a.id = "a";
    b.id = "b";
    c.id = "c";
    auto draws = [&](uint64_t seed) {
        World w{testsupport::QuietWorld(seed)};
        GameObject* go = w.CreateGameObject("Grave");
        go->SetActive(false);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        auto* random = go->AddComponent<game::RandomSprite>();
        random->Sprite = renderer;
        random->Sprites = {&a, &b, &c};
        std::string seen;
        for (int i = 0; i < 12; ++i) {
            go->SetActive(true);
            seen += renderer->sprite->id;
            go->SetActive(false);
        }
        return seen;
    };
    const std::string first = draws(3);
    EXPECT_EQ(first, draws(3));  // the same seed, the same graves
    // Twelve draws could miss one sprite by chance, but the fixed seed gives the same string on
    // every run.
    for (const char* id : {"a", "b", "c"}) EXPECT_NE(first.find(id), std::string::npos) << first;
    // Without sprites the renderer keeps what it shows.
    World w{testsupport::QuietWorld()};
    GameObject* go = w.CreateGameObject("Grave");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = &a;
    go->AddComponent<game::RandomSprite>()->Sprite = renderer;
    // The first enabling happened while the component was added, before Sprite was set; this
    // second one runs with a renderer and an empty list.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(renderer->sprite, &a);
}
