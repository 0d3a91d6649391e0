/*
 * Feeds touch, mouse and key events into the input system and checks the state seen after each
 * frame. Events are queued first and take effect when the world runs its next frame, so every
 * check follows a Frame call. Edges such as a key going down last for one frame, while held state
 * stays until the release. The fixture owns one world, and its input system keeps its state from
 * step to step within a test.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using engine::InputEvent;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace {
struct InputFixture {
    engine::World world{engine::WorldOptions{.logEcho = false}};
    // The reference is taken from the world declared above it; members are initialised in that
    // order, so the two must not be swapped.
    Input& input = world.GetSystem<Input>();
    void Frame() { world.Frame(1.0 / 60.0); }
};
}  // namespace

TEST(Input, TouchesCarryPhasesAndFingerIds) {
    using T = InputEvent::Type;
    // Steps run one after another on the same fixture, so each expected list depends on the
    // fingers still down from earlier steps.
    struct Step {
        std::vector<std::tuple<int64_t, T, engine::Vector2>> events;
        std::vector<std::pair<int64_t, TouchPhase>> expected;  // in touch order
    };
    // An ended or cancelled touch stays listed for one frame and then drops out, moving later
    // touches down an index. In the third step finger 9 is queued first, yet finger 5 keeps index
    // 0 because it went down earlier.
    const std::vector<Step> steps = {
        {{{5, T::TouchDown, {10, 10}}}, {{5, TouchPhase::Began}}},
        {{}, {{5, TouchPhase::Stationary}}},
        {{{9, T::TouchDown, {50, 50}}, {5, T::TouchMove, {12, 14}}}, {{5, TouchPhase::Moved}, {9, TouchPhase::Began}}},
        {{{5, T::TouchUp, {12, 14}}}, {{5, TouchPhase::Ended}, {9, TouchPhase::Stationary}}},
        {{}, {{9, TouchPhase::Stationary}}},  // the first touch is now finger 9
        {{{9, T::TouchCancel, {50, 50}}, {3, T::TouchDown, {1, 1}}, {3, T::TouchUp, {1, 1}}},
         {{9, TouchPhase::Canceled}, {3, TouchPhase::Began}}},
        {{}, {{3, TouchPhase::Ended}}},  // began and ended in one frame: Ended comes a frame later
        {{}, {}},
    };
    InputFixture f;
    for (size_t i = 0; i < steps.size(); ++i) {
        for (auto& [id, type, pos] : steps[i].events) f.input.QueueTouch(id, type, pos);
        f.Frame();
        // The count is asserted so that the loop below compares real touches and not the default
        // one returned past the end.
        ASSERT_EQ(f.input.touchCount(), static_cast<int>(steps[i].expected.size())) << "step " << i;
        for (size_t k = 0; k < steps[i].expected.size(); ++k) {
            EXPECT_EQ(f.input.GetTouch(static_cast<int>(k)).fingerId, steps[i].expected[k].first) << "step " << i;
            EXPECT_EQ(f.input.GetTouch(static_cast<int>(k)).phase, steps[i].expected[k].second) << "step " << i;
        }
        if (i == 2) {
            // Finger 5 went from (10, 10) to (12, 14), which gives a delta of (2, 4).
            EXPECT_EQ(f.input.GetTouch(0).deltaPosition, (engine::Vector2{2, 4}));
        }
    }
    EXPECT_EQ(f.input.GetTouch(3).fingerId, 0);  // past the end: a default touch
}

TEST(Input, MouseAndKeysReportEdgesForOneFrame) {
    InputFixture f;
    f.input.QueueMouseButton(0, true, {30, 40});
    f.input.QueueKey(KeyCode::Space, true);
    f.Frame();
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    EXPECT_TRUE(f.input.GetMouseButton(0));
    EXPECT_EQ(f.input.mousePosition(), (engine::Vector2{30, 40}));
    EXPECT_TRUE(f.input.GetKeyDown(KeyCode::Space));
    // Without touch mode the pointer follows mouse button 0, so it shows the same press.
    EXPECT_TRUE(f.input.pointer().pressed);
    // No new events are queued here: the edges must clear by themselves while button and key stay
    // held.
    f.Frame();
    EXPECT_FALSE(f.input.GetMouseButtonDown(0));
    EXPECT_TRUE(f.input.GetMouseButton(0));
    EXPECT_TRUE(f.input.GetKey(KeyCode::Space));
    EXPECT_FALSE(f.input.GetKeyDown(KeyCode::Space));
    f.input.QueueMouseButton(0, false, {30, 40});
    f.input.QueueKey(KeyCode::Space, false);
    f.Frame();
    EXPECT_TRUE(f.input.GetMouseButtonUp(0));
    EXPECT_TRUE(f.input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(f.input.pointer().released);
    // Down and up within one frame: both edges show, nothing stays held.
    f.input.QueueMouseButton(1, true, {0, 0});
    f.input.QueueMouseButton(1, false, {0, 0});
    f.Frame();
    EXPECT_TRUE(f.input.GetMouseButtonDown(1));
    EXPECT_TRUE(f.input.GetMouseButtonUp(1));
    EXPECT_FALSE(f.input.GetMouseButton(1));
    // Input arrives while the game is paused.
    f.world.time().timeScale = 0;
    f.input.QueueKey(KeyCode::Escape, true);
    // The frame still processes the queued key at time scale 0, and Escape counts as the back key
    // just as Back does.
    f.Frame();
    EXPECT_TRUE(f.input.backKeyDown());
}

TEST(Input, BackKeyAndMovingToTheBackground) {
    InputFixture f;
    int minimised = 0;
    f.input.SetMoveToBackgroundHandler([&] { ++minimised; });
    f.input.QueueKey(KeyCode::Back, true);
    f.Frame();
    EXPECT_TRUE(f.input.backKeyDown());
    // The handler runs during this call, with no frame needed, and the request is counted as well.
    f.input.MoveToBackground();
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(f.input.backgroundRequests(), 1);
    // On a touch device the interface follows the first touch, not the mouse.
    f.input.SetTouchDevice(true);
    // The mouse press is queued ahead of the touch and at another point, so a pointer that still
    // listened to the mouse would report (1, 1).
    f.input.QueueMouseButton(0, true, {1, 1});
    f.input.QueueTouch(4, InputEvent::Type::TouchDown, {70, 80});
    f.Frame();
    EXPECT_TRUE(f.input.pointer().pressed);
    EXPECT_EQ(f.input.pointer().position, (engine::Vector2{70, 80}));
}
