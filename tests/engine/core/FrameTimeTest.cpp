#include <gtest/gtest.h>

#include <vector>

#include "Recorder.h"

namespace {
struct StepProbe : engine::Behaviour {
    std::vector<float> frame, delta;
    void FixedUpdate() override {
        frame.push_back(world().time().frameDeltaTime);
        delta.push_back(world().time().deltaTime);
    }
};
}  // namespace

// Rules that judge the frame (a frame-rate check) read frameDeltaTime: the frame's scaled
// duration, also inside fixed steps, where deltaTime reads the fixed step.
TEST(FrameTime, FrameDeltaIsTheScaledFrameEvenInsideFixedSteps) {
    engine::World world(enginetest::QuietWorld());
    auto* probe = world.CreateGameObject("probe")->AddComponent<StepProbe>();
    world.time().timeScale = 1.5f;
    world.Frame(0.04);  // 0.06 s of game time: three fixed steps
    ASSERT_EQ(probe->frame.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(probe->frame[i], 0.06f);
        EXPECT_FLOAT_EQ(probe->delta[i], 0.02f);
    }
    EXPECT_FLOAT_EQ(world.time().frameDeltaTime, 0.06f);
    world.time().timeScale = 0.0f;
    world.Frame(0.04);
    EXPECT_EQ(world.time().frameDeltaTime, 0.0f);
    world.time().timeScale = 1.0f;
    world.Frame(2.0);  // a stall counts as the capped frame
    EXPECT_FLOAT_EQ(world.time().frameDeltaTime, world.time().maximumDeltaTime);
}
