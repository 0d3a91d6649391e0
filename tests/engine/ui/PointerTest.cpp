/*
 * Drives buttons, toggles, sliders and scroll views with queued mouse and touch events and checks
 * which element reacts. The tests place elements at known canvas coordinates through UIFixture,
 * step the world frame by frame and then read click counters, widget state or rectangles. A queued
 * event takes effect in the frame run after it, so the order of queue, frame and read matters. The
 * scroll tests share ScrollFixture, whose list of buttons is taller than its viewport, and their
 * steps build on where the content stood before.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::Rect;
using engine::Vector2;

// Bottom covers x 100 to 400 and y 100 to 300, the later element x 200 to 500 and y 150 to 350, so
// (250, 200) lies in both. The topmost element that catches the pointer takes the click even if it
// does nothing with it.
TEST(PointerRouting, ClicksGoToTheTopmostInteractableElement) {
    struct Case {
        const char* name;
        bool topInteractable;
        bool topIsPlainPanel;
        bool topCatchesPointer;
        int expectTop, expectBottom;
    };
    const std::vector<Case> cases = {
        {"the later sibling is on top", true, false, true, 1, 0},
        {"a non-interactable button still blocks", false, false, true, 0, 0},
        {"a panel over a button blocks it", true, true, true, 0, 0},
        {"a picture that lets the pointer through", true, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        UIFixture f;
        int bottom = 0, top = 0;
        f.CountingButton("Bottom", {100, 100, 300, 200}, bottom);
        if (c.topIsPlainPanel) {
            f.Panel("Panel", {200, 150, 300, 200})->raycastTarget = c.topCatchesPointer;
        } else {
            f.CountingButton("Top", {200, 150, 300, 200}, top)->interactable = c.topInteractable;
        }
        f.Click({250, 200});  // where both overlap
        EXPECT_EQ(top, c.expectTop) << c.name;
        EXPECT_EQ(bottom, c.expectBottom) << c.name;
    }
}

// Both halves of a click must land on one button, so a press on A released over B counts for
// neither. The counters run on through the whole test, which is why a is still expected to be 1 at
// the end.
TEST(PointerRouting, AClickIsAPressAndReleaseOverTheSameButton) {
    UIFixture f;
    int a = 0, b = 0;
    auto* buttonA = f.CountingButton("A", {100, 100, 200, 100}, a);
    f.CountingButton("B", {400, 100, 200, 100}, b);
    // A label with its own hit area on the button still clicks the button.
    auto* label = f.Node("Label", {0, 0, 200, 100}, buttonA->gameObject())->AddComponent<engine::ui::Text>();
    // A label lets the pointer through by default. Switched on, it covers all of A, so the hit
    // lands on the child and has to find its way to the parent's button.
    label->raycastTarget = true;
    f.Click({150, 150});
    EXPECT_EQ(a, 1);
    f.Press({150, 150});
    EXPECT_TRUE(buttonA->pressed());
    f.MoveTo({500, 150});
    EXPECT_FALSE(buttonA->pressed());  // shown released while the pointer is off it
    f.Release({500, 150});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    f.Click({50, 50});  // nothing there
    EXPECT_EQ(a + b, 1);
    // Pressed and released within one frame still clicks.
    f.input.QueueMouseButton(0, true, {450, 150});
    // Both events wait for the single Frame below. Comparing only the button state at the end of
    // each frame would miss this click.
    f.input.QueueMouseButton(0, false, {450, 150});
    f.Frame();
    EXPECT_EQ(b, 1);
    // A disabled button shows its disabled tint and ignores clicks.
    buttonA->interactable = false;
    f.Click({150, 150});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(buttonA->GetComponent<engine::ui::Image>()->drawColor(), buttonA->disabledColor);
}

TEST(PointerRouting, TellsWhetherThePointerIsOverTheInterface) {
    UIFixture f;
    f.Panel("Panel", {100, 100, 200, 200});
    f.Panel("Glass", {500, 100, 200, 200})->raycastTarget = false;
    // An inactive object, a disabled component and a cleared raycastTarget each take an element
    // out of the hit test; (900, 150), (150, 900) and (600, 150) below probe them in that order.
    auto* hidden = f.Panel("Hidden", {800, 100, 200, 200});
    hidden->gameObject()->SetActive(false);
    auto* off = f.Panel("Off", {100, 800, 200, 200});
    off->SetEnabled(false);
    // Content clipped away by a mask is not there for the pointer.
    auto* viewport = f.Node("Viewport", {500, 800, 200, 100});
    viewport->AddComponent<engine::ui::RectMask>();
    // Long covers y 500 to 900 on the canvas, but the mask leaves only 800 to 900. So (600, 850)
    // hits it, while (600, 650) lies inside Long and still misses.
    f.Panel("Long", {0, -300, 200, 400}, viewport);
    f.Frame();
    struct Case {
        Vector2 p;
        bool over;
    };
    for (Case c : {Case{{150, 150}, true}, Case{{50, 50}, false}, Case{{600, 150}, false}, Case{{900, 150}, false},
                   Case{{150, 900}, false}, Case{{600, 850}, true}, Case{{600, 650}, false}}) {
        EXPECT_EQ(f.ui.IsPointerOverUI(c.p), c.over) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(f.ui.IsPointerOverUI());  // no pointer yet
    f.MoveTo({150, 150});
    EXPECT_TRUE(f.ui.IsPointerOverUI());
    f.input.QueueTouch(7, engine::InputEvent::Type::TouchDown, {600, 850});
    f.Frame();
    EXPECT_TRUE(f.ui.IsAnyTouchOverUI());
}

TEST(PointerRouting, WidgetsKeepWorkingWhileTheGameIsPaused) {
    UIFixture f;
    f.world.time().timeScale = 0;
    auto* toggleGo = f.Node("Toggle", {100, 100, 200, 100});
    toggleGo->AddComponent<engine::ui::Image>();
    auto* toggle = toggleGo->AddComponent<engine::ui::Toggle>();
    auto* check = f.Panel("Check", {10, 10, 50, 50}, toggleGo);
    // The mark spans 110 to 160 both ways, so the clicks at (150, 150) fall inside it and must
    // pass through to the toggle's own image.
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    auto* sliderGo = f.Node("Slider", {100, 400, 400, 50});
    sliderGo->AddComponent<engine::ui::Image>();
    auto* slider = sliderGo->AddComponent<engine::ui::Slider>();
    auto* fill = f.Node("Fill", {0, 0, 0, 0}, sliderGo)->GetComponent<engine::ui::RectTransform>();
    fill->SetAnchors({0, 0}, {0, 1});
    // With no size of its own, the fill is as wide as its anchors are apart, so it can follow the
    // slider's value.
    fill->sizeDelta = {0, 0};
    slider->fillRect = fill;
    std::vector<float> values;
    slider->OnValueChanged.AddListener([&](float v) { values.push_back(v); });

    f.Frame();
    EXPECT_FALSE(check->enabled());  // off: the check mark is hidden
    f.Click({150, 150});
    f.Click({150, 150});
    f.Click({150, 150});
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->enabled());

    f.Press({200, 425});  // a quarter along
    // The slider spans x 100 to 500: (200 - 100) / 400 = 0.25. At x 700 the same sum gives 1.5,
    // which is held to 1.
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    f.MoveTo({700, 425});  // dragged past the end
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    f.Release({700, 425});
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_NEAR(fill->canvasRect().width, 400, 1e-3f);  // the fill follows the value
    EXPECT_EQ(f.world.time().time, 0.0);  // and no game time passed
}

namespace {

// A list of 10 entries of 100 units in a viewport 300 high at (100, 500).
struct ScrollFixture : UIFixture {
    engine::ui::ScrollRect* scroll;
    engine::ui::RectTransform* content;
    // The buttons' listeners keep references into this array, so the fixture must stay where it
    // was built.
    int clicks[10] = {};
    ScrollFixture() {
        auto* view = Node("View", {100, 500, 400, 300});
        view->AddComponent<engine::ui::Image>();
        view->AddComponent<engine::ui::RectMask>();
        auto* c = world.CreateGameObject("Content", view->transform());
        content = c->AddComponent<engine::ui::RectTransform>();
        // Stretched along the viewport's top edge with its pivot at the top, the content takes the
        // viewport's width and grows downwards as entries are added.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        c->AddComponent<engine::ui::VerticalLayoutGroup>();
        c->AddComponent<engine::ui::ContentSizeFitter>();
        for (int& n : clicks) {
            auto* item = CountingButton("Item", {0, 0, 0, 100}, n, c);
            item->GetComponent<engine::ui::RectTransform>()->sizeDelta = {0, 100};
        }
        scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->content = content;
        // Without inertia the content stops where the drag leaves it, so the tests can compare
        // exact positions.
        scroll->inertia = false;
        Frame();
    }
    // The content's top edge: 800 when scrolled to the start, 1500 at the far end, since 1000
    // units of entries pass through a viewport of 300.
    float top() const { return content->canvasRect().yMax(); }
};

}  // namespace

TEST(ScrollRect, DragsScrollAndASmallWobbleStillClicks) {
    ScrollFixture f;
    EXPECT_FLOAT_EQ(f.top(), 800);
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition().y, 1.0f);
    // A press that moves a little is a click on the entry under it.
    f.Press({300, 750});
    f.MoveTo({303, 755});
    f.Release({303, 755});
    EXPECT_EQ(f.clicks[0], 1);
    // A real drag scrolls and clicks nothing.
    f.Press({300, 550});
    f.MoveTo({300, 600});
    f.MoveTo({300, 750});
    f.Release({300, 750});
    // The pointer rose 200, so the top went from 800 to 1000. Entry 2 moved along and is under the
    // pointer at both press and release; only the drag keeps it from being clicked.
    EXPECT_FLOAT_EQ(f.top(), 1000);
    for (int n : f.clicks) EXPECT_LE(n, 1);
    EXPECT_EQ(f.clicks[0] + f.clicks[1] + f.clicks[2] + f.clicks[3] + f.clicks[4], 1);
    // The content never leaves a gap: dragging far past the end stops at the last entry.
    f.Press({300, 550});
    f.MoveTo({300, 2000});
    f.Release({300, 2000});
    EXPECT_FLOAT_EQ(f.content->canvasRect().y, 500);
    EXPECT_FLOAT_EQ(f.scroll->normalizedPosition().y, 0.0f);
    // The wheel scrolls back up and stops at the top.
    f.input.QueueMouseMove({300, 600});
    f.input.QueueMouseWheel({0, 3});
    f.Frame();
    f.Frame();
    // Three wheel steps move the content 180, or 60 a step. The 100 steps below ask for far more
    // than the 520 that remain.
    EXPECT_FLOAT_EQ(f.content->canvasRect().y, 500 - 180);
    f.input.QueueMouseWheel({0, 100});
    f.Frame();
    f.Frame();
    EXPECT_FLOAT_EQ(f.top(), 800);
    // Entries clipped by the viewport cannot be clicked through it.
    f.Click({300, 450});
    EXPECT_EQ(f.clicks[3], 0);
}

TEST(ScrollRect, GlidesAfterADragOnRealTime) {
    ScrollFixture f;
    f.scroll->inertia = true;
    f.world.time().timeScale = 0;
    f.Press({300, 550});
    f.MoveTo({300, 600});
    // The drag ends well short of the far end, which leaves the content room to glide.
    f.MoveTo({300, 650});
    f.Release({300, 650});
    float afterDrag = f.top();
    f.world.RunFrames(10, 1.0 / 60.0);
    EXPECT_GT(f.top(), afterDrag + 1.0f);
}
