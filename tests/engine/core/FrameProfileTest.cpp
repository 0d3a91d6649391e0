// The frame's profile: off, it counts nothing; on, every phase in the frame's order with its
// runs and times, the systems that do work counted apart, as JSON lines.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "engine/io/Json.h"
#include "tests/engine/core/Recorder.h"

namespace {

// A system that takes a measurable while in each fixed step, and does nothing elsewhere.
class BusySystem : public engine::WorldSystem {
public:
    using WorldSystem::WorldSystem;
    void OnFixedStep() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

// The profile's lines by phase name, each read back as JSON.
std::map<std::string, engine::json::Value> Lines(const engine::FrameProfile& profile) {
    std::map<std::string, engine::json::Value> out;
    std::string text = profile.ToJsonLines();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        auto line = engine::json::Parse(std::string_view(text).substr(start, end - start));
        EXPECT_TRUE(line.has_value()) << text.substr(start, end - start);
        if (line) out.emplace(line->Find("phase")->asString(), *line);
        start = end + 1;
    }
    return out;
}

}  // namespace

TEST(FrameProfile, CountsEachPhaseOnlyWhileOn) {
    engine::World world(enginetest::QuietWorld());
    world.CreateGameObject("Busy")->AddComponent<enginetest::Recorder>();
    world.GetSystem<BusySystem>();
    world.RunFrames(2, 0.04);
    EXPECT_EQ(world.profile().frames(), 0u);

    world.profile().SetEnabled(true);
    world.RunFrames(3, 0.04);  // two fixed steps a frame
    auto lines = Lines(world.profile());
    const char* phases[] = {"frame", "begin", "fixed_update", "fixed_routines", "fixed_step", "starts",
                            "update", "routines", "late_update", "render", "free", "end"};
    for (const char* phase : phases) {
        ASSERT_TRUE(lines.count(phase)) << phase;
        const engine::json::Value& v = lines.at(phase);
        bool perStep = std::string(phase).rfind("fixed_", 0) == 0;
        EXPECT_EQ(v.Find("calls")->asNumber(), perStep ? 6 : 3) << phase;
        EXPECT_GE(v.Find("max_ms")->asNumber(), v.Find("mean_ms")->asNumber()) << phase;
    }
    // The busy system shows on its own, in its phase; a system idle there does not.
    ASSERT_TRUE(lines.count("fixed_step/BusySystem"));
    EXPECT_GE(lines.at("fixed_step/BusySystem").Find("mean_ms")->asNumber(), 0.05);
    EXPECT_GE(lines.at("fixed_step").Find("total_ms")->asNumber(),
              lines.at("fixed_step/BusySystem").Find("total_ms")->asNumber());
    EXPECT_FALSE(lines.count("render/BusySystem"));
    EXPECT_NEAR(lines.at("frame").Find("per_frame_ms")->asNumber() * 3, lines.at("frame").Find("total_ms")->asNumber(),
                1e-3);
    // Printed in the frame's order.
    std::string text = world.profile().ToJsonLines();
    EXPECT_LT(text.find("\"fixed_step\""), text.find("\"fixed_step/BusySystem\""));
    EXPECT_LT(text.find("\"fixed_step/BusySystem\""), text.find("\"starts\""));

    world.profile().SetEnabled(false);
    world.RunFrames(2, 0.04);
    EXPECT_EQ(world.profile().frames(), 3u);  // kept for reading, not added to
    world.profile().SetEnabled(true);         // on again: afresh
    EXPECT_EQ(world.profile().frames(), 0u);
}
