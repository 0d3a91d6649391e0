/*
 * Checks the parts that sit between the window and the game loop: whether the game should run
 * given focus and minimising, how much time a tick reports, and where the portrait view lies in a
 * window. No real window is opened; states and sizes are passed in as plain values.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/FramePacer.h"
#include "engine/app/Letterbox.h"
#include "engine/core/World.h"

TEST(Application, ReportsFocusAndMinimisingAndDecidesWhetherToRun) {
    engine::World world(engine::WorldOptions{.logEcho = false});
    auto& app = world.GetSystem<engine::Application>();
    std::vector<std::string> events;
    app.OnFocusChanged.AddListener([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    app.OnMinimizedChanged.AddListener([&](bool m) { events.push_back(m ? "minimised" : "restored"); });
    // The list expected below has "blur" first, so the application must start out focused.
    app.SetFocused(false);
    app.SetFocused(false);  // no change, no event
    app.SetMinimized(true);
    app.SetMinimized(false);
    app.SetFocused(true);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "minimised", "restored", "focus"}));

    struct Case {
        bool focused, minimized, pauseMin, pauseBlur, runs;
    };
    // Either pause setting stops the game only while its own state holds. The last case is
    // unfocused and minimised with both settings off, and still runs.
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
    // Only bounded from below, since the clock may not have moved between two calls.
    EXPECT_GE(pacer.Tick(), 0.0);
    pacer.Reset();
    EXPECT_EQ(pacer.Tick(), 0.0);  // the time in the background is not a frame
    pacer.SetFrameCap(-5);
    EXPECT_EQ(pacer.frameCap(), 0);
}

TEST(Letterbox, KeepsThePortraitViewAndMapsThePointerIntoIt) {
    using engine::Letterbox;
    struct FitCase {
        int w, h;
        Letterbox expected;
    };
    // The view is half as wide as high. At 1920x1080 the height limits it: 1080 * 0.5 = 540 wide,
    // with bars of (1920 - 540) / 2 = 690. At 540x1200 the width does: 540 / 0.5 = 1080 high, with
    // bars of 60.
    for (FitCase c : {FitCase{540, 1080, {0, 0, 540, 1080}}, FitCase{1920, 1080, {690, 0, 540, 1080}},
                      FitCase{540, 1200, {0, 60, 540, 1080}}, FitCase{1080, 2160, {0, 0, 1080, 2160}}}) {
        EXPECT_EQ(Letterbox::Fit(c.w, c.h, 0.5f), c.expected) << c.w << "x" << c.h;
    }
    struct MapCase {
        engine::Vector2 window, windowSize, drawableSize, view;
    };
    const Letterbox wide = Letterbox::Fit(1920, 1080, 0.5f);
    const Letterbox retina = Letterbox::Fit(1080, 2160, 0.5f);
    // Window y runs down and view y runs up. For the left bar, x is 100 - 690 = -590 and y is 1080
    // - 500 = 580, so points outside the view are not clamped. In the high DPI case 270 points
    // become 540 pixels.
    for (MapCase c : {MapCase{{690, 1080}, {1920, 1080}, {1920, 1080}, {0, 0}},      // the view's bottom-left
                      MapCase{{1230, 0}, {1920, 1080}, {1920, 1080}, {540, 1080}},   // its top-right
                      MapCase{{100, 500}, {1920, 1080}, {1920, 1080}, {-590, 580}},  // in the left bar
                      MapCase{{270, 540}, {540, 1080}, {1080, 2160}, {540, 1080}}}) {  // high DPI: points to pixels
        const Letterbox& l = c.drawableSize.x == 1080 ? retina : wide;
        EXPECT_EQ(l.WindowToView(c.window, c.windowSize, c.drawableSize), c.view) << c.window.x << "," << c.window.y;
    }
}
