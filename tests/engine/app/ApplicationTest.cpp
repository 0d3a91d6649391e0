#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/FramePacer.h"

TEST(Application, ReportsFocusAndMinimisingAndDecidesWhetherToRun) {
    engine::World world(engine::WorldOptions{.logEcho = false});
    auto& app = world.GetSystem<engine::Application>();
    std::vector<std::string> events;
    app.OnFocusChanged.AddListener([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    app.OnMinimizedChanged.AddListener([&](bool m) { events.push_back(m ? "minimised" : "restored"); });
    app.SetFocused(false);
    app.SetFocused(false);  // no change, no event
    app.SetMinimized(true);
    app.SetMinimized(false);
    app.SetFocused(true);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "minimised", "restored", "focus"}));

    struct Case {
        bool focused, minimized, pauseMin, pauseBlur, runs;
    };
    for (Case c : {Case{true, false, true, false, true}, Case{false, false, true, false, true},
                   Case{false, false, true, true, false}, Case{false, true, true, false, false},
                   Case{false, true, false, false, true}}) {
        app.pauseWhenMinimized = c.pauseMin;
        app.pauseWhenUnfocused = c.pauseBlur;
        app.SetFocused(c.focused);
        app.SetMinimized(c.minimized);
        EXPECT_EQ(app.shouldRun(), c.runs) << c.focused << c.minimized << c.pauseMin << c.pauseBlur;
    }
}

TEST(FramePacer, TheFirstTickAndAResetCountNoTime) {
    engine::FramePacer pacer(0);
    EXPECT_EQ(pacer.Tick(), 0.0);
    EXPECT_GE(pacer.Tick(), 0.0);
    pacer.Reset();
    EXPECT_EQ(pacer.Tick(), 0.0);  // the time in the background is not a frame
    pacer.SetFrameCap(-5);
    EXPECT_EQ(pacer.frameCap(), 0);
}
