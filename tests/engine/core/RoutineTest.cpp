/*
 * Drives coroutine routines through a world frame by frame and checks when they resume and what
 * ends them. Ticker supplies the routines and writes a journal stamped with frame or step numbers,
 * which the tests compare with hand-counted frames. StartRoutine runs a routine up to its first
 * wait; after that, only world frames move it on. Most tests run one frame before starting a
 * routine, so the first stamp is 1 and the next resume falls in frame 2.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {

// A behaviour whose routines write what they do into a journal, with the frame it happened in.
class Ticker : public Behaviour {
public:
    std::vector<std::string> log;
    float seconds = 1.0f;
    int done = 0;

    std::string Stamp(const char* what) const {
        return std::string(what) + "@" + std::to_string(world().time().frameCount);
    }
    // The wait length is read when the routine reaches its wait, so a test has to set seconds
    // before starting it.
    Routine WaitGame() {
        log.push_back(Stamp("begin"));
        co_await WaitForSeconds(seconds);
        log.push_back(Stamp("end"));
        ++done;
    }
    Routine WaitReal() {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back(Stamp("real"));
    }
    // This loop has no exit of its own, which makes it the probe for every way of stopping a
    // routine from outside.
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            log.push_back(Stamp("frame"));
        }
    }
    Routine EveryStep() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFixedStep();
            // The step number is logged and not the frame, because several fixed steps can fall in
            // one frame.
            log.push_back("step" + std::to_string(world().time().fixedStepCount));
        }
    }
    Routine Inner() {
        log.push_back(Stamp("inner"));
        co_await NextFrame();
        log.push_back(Stamp("inner-end"));
    }
    Routine Outer() {
        co_await Inner();
        log.push_back(Stamp("outer-end"));
    }
    bool flag = false;
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back(Stamp("until"));
    }
    Routine Throws() {
        co_await NextFrame();
        // The throw comes after a wait, so the error arises while the world resumes the routine
        // and not inside StartRoutine.
        throw std::runtime_error("broken");
    }
    Routine SelfStopping() {
        co_await NextFrame();
        // Stopping cannot cut off code that is already running: the next line still logs, and the
        // routine ends at the co_await after it.
        gameObject()->SetActive(false);  // stops this very routine
        log.push_back("after-deactivate");
        co_await NextFrame();
        log.push_back("never");
    }
};

struct TimingCase {
    float timeScale;
    float seconds;
    double frame;
    uint64_t expectedEndFrame;  // the frame in which the wait ends
};

}  // namespace

TEST(Routine, GameTimeWaitsFollowTheTimeScale) {
    // In the second case each frame adds 0.03 game seconds, so a wait begun at 0.03 ends at 1.53,
    // in frame 51. In the third, a start at 0.1 plus 0.5 gives 0.6, frame 6.
    const std::vector<TimingCase> cases = {
        {1.0f, 1.0f, 0.02, 51},    // started in frame 1 at time 0.02, ends at 1.02
        {1.5f, 1.5f, 0.02, 51},    // 1.5 game seconds take one real second at speed 1.5
        {1.0f, 0.5f, 0.1, 6},
        {1.0f, 0.0f, 0.02, 2},     // a zero wait still waits one frame
    };
    for (const auto& c : cases) {
        World world(enginetest::QuietWorld());
        world.time().timeScale = c.timeScale;
        auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
        t->seconds = c.seconds;
        world.Frame(c.frame);
        t->StartRoutine(t->WaitGame());
        // This runs far past the expected end, so the size check below also proves that the
        // routine finishes once and does not repeat.
        world.RunFrames(200, c.frame);
        ASSERT_EQ(t->log.size(), 2u);
        EXPECT_EQ(t->log[1], "end@" + std::to_string(c.expectedEndFrame))
            << "scale " << c.timeScale << " seconds " << c.seconds;
    }
}

TEST(Routine, PauseStopsGameTimeButNotRealTime) {
    World world(enginetest::QuietWorld());
    auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
    t->seconds = 0.5f;
    world.Frame(0.1);
    world.time().timeScale = 0.0f;
    t->StartRoutine(t->WaitGame());
    t->StartRoutine(t->WaitReal());
    uint64_t steps = world.time().fixedStepCount;
    world.RunFrames(20, 0.1);
    EXPECT_EQ(t->done, 0);
    EXPECT_EQ(world.time().fixedStepCount, steps);  // no fixed steps while paused
    // The real-time wait starts at 0.1 s and needs 0.5 s more, so it ends in frame 6 although the
    // game is paused.
    EXPECT_EQ(t->log, (std::vector<std::string>{"begin@1", "real@6"}));
    world.time().timeScale = 1.0f;
    world.RunFrames(5, 0.1);
    EXPECT_EQ(t->done, 1);
    // The pause covers frames 2 to 21 and adds nothing to the game-time wait. Five more frames of
    // 0.1 s, 22 to 26, then complete its 0.5 s.
    EXPECT_EQ(t->log.back(), "end@26");
}

TEST(Routine, NextFrameAndNextFixedStep) {
    World world(enginetest::QuietWorld());
    auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
    world.Frame(0.02);
    t->StartRoutine(t->EveryFrame());
    t->StartRoutine(t->EveryStep());
    world.Frame(0.04);  // two fixed steps in one frame
    world.Frame(0.02);
    // Fixed steps come before the per-frame resume, so step2 and step3 precede frame@2. Step 1
    // already ran in the first frame, before the routines started.
    EXPECT_EQ(t->log, (std::vector<std::string>{"step2", "step3", "frame@2", "step4", "frame@3"}));
}

TEST(Routine, NestedRoutineRunsAtOnceAndResumesItsCaller) {
    World world(enginetest::QuietWorld());
    auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
    world.Frame(0.02);
    t->StartRoutine(t->Outer());
    EXPECT_EQ(t->log, (std::vector<std::string>{"inner@1"}));
    world.Frame(0.02);
    // The caller resumes in the same frame in which the inner routine ends; nesting costs no extra
    // frame.
    EXPECT_EQ(t->log, (std::vector<std::string>{"inner@1", "inner-end@2", "outer-end@2"}));
}

TEST(Routine, WaitUntilIsTestedEveryFrame) {
    World world(enginetest::QuietWorld());
    auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
    world.Frame(0.02);
    t->StartRoutine(t->Until());
    world.RunFrames(3, 0.02);
    EXPECT_TRUE(t->log.empty());
    t->flag = true;
    world.Frame(0.02);
    // Frames 2 to 4 test the condition and find it false, so the first frame after the flag is set
    // is 5.
    EXPECT_EQ(t->log, (std::vector<std::string>{"until@5"}));
}

TEST(Routine, StoppingWaysEndTheRoutine) {
    struct StopCase {
        const char* name;
        std::function<void(Ticker&, RoutineHandle)> stop;
        // True only where the stop merely disables the behaviour and leaves its routine in place.
        bool stillRunsAfterReenable;
    };
    const std::vector<StopCase> cases = {
        {"StopRoutine", [](Ticker& t, RoutineHandle h) { t.StopRoutine(h); }, false},
        {"StopAllRoutines", [](Ticker& t, RoutineHandle) { t.StopAllRoutines(); }, false},
        {"deactivating the object", [](Ticker& t, RoutineHandle) { t.gameObject()->SetActive(false); }, false},
        {"deactivating a parent", [](Ticker& t, RoutineHandle) { t.transform()->parent()->gameObject()->SetActive(false); }, false},
        {"disabling the behaviour keeps it", [](Ticker& t, RoutineHandle) { t.SetEnabled(false); }, true},
        {"destroying the object", [](Ticker& t, RoutineHandle) { Destroy(t.gameObject()); }, false},
    };
    for (const auto& c : cases) {
        World world(enginetest::QuietWorld());
        auto* parent = world.CreateGameObject("P");
        // The Ticker sits under a parent so that one case can deactivate it from above.
        auto* t = world.CreateGameObject("T", parent->transform())->AddComponent<Ticker>();
        world.Frame(0.02);
        RoutineHandle h = t->StartRoutine(t->EveryFrame());
        world.Frame(0.02);
        c.stop(*t, h);
        // Everything is switched back on, so a routine that was only suspended would carry on and
        // show up in the log. A destroyed Ticker is left alone.
        if (!t->IsDestroyed()) {
            parent->SetActive(true);
            t->gameObject()->SetActive(true);
            t->SetEnabled(true);
        }
        bool destroyed = t->IsDestroyed();
        size_t framesBefore = t->log.size();
        world.RunFrames(3, 0.02);  // a destroyed Ticker is freed here: read nothing of it after
        // For a surviving Ticker the count is taken again after the three frames: one entry from
        // before the stop, plus three if the routine still runs, makes 4. For a destroyed one the
        // earlier count stands, and runningCount below shows that its routine is gone.
        if (!destroyed) framesBefore = t->log.size();
        EXPECT_EQ(framesBefore, c.stillRunsAfterReenable ? 4u : 1u) << c.name;
        EXPECT_EQ(world.routines().runningCount(), c.stillRunsAfterReenable ? 1u : 0u) << c.name;
    }
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    World world(enginetest::QuietWorld());
    auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
    t->gameObject()->SetActive(false);
    RoutineHandle h = t->StartRoutine(t->EveryFrame());
    // A refused start gives back an empty handle and logs an error; it does not throw.
    EXPECT_FALSE(h);
    EXPECT_EQ(world.routines().runningCount(), 0u);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "inactive"));
}

TEST(Routine, RoutineThatDeactivatesItsOwnerStopsAtItsNextWait) {
    World world(enginetest::QuietWorld());
    auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
    world.Frame(0.02);
    t->StartRoutine(t->SelfStopping());
    world.RunFrames(3, 0.02);
    EXPECT_EQ(t->log, (std::vector<std::string>{"after-deactivate"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST(Routine, ErrorInsideARoutineIsLoggedAndStopsOnlyThatRoutine) {
    World world(enginetest::QuietWorld());
    auto* t = world.CreateGameObject("T")->AddComponent<Ticker>();
    world.Frame(0.02);
    t->StartRoutine(t->Throws());
    t->StartRoutine(t->EveryFrame());
    world.RunFrames(2, 0.02);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "broken"));
    // The two entries are the healthy routine's frames 2 and 3, since the failing one logs nothing
    // in the journal.
    EXPECT_EQ(t->log.size(), 2u);
    EXPECT_EQ(world.routines().runningCount(), 1u);
}

TEST(Time, FrameDeltaIsCappedAndFixedStepsFollowScaledTime) {
    World world(enginetest::QuietWorld());
    world.Frame(10.0);  // a long stall
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 10.0f);
    // A third of a second holds 16.67 steps, and only whole steps run.
    EXPECT_EQ(world.time().fixedStepCount, 16u);  // 0.333 s of 0.02 s steps
    world.time().timeScale = 1.5f;
    uint64_t before = world.time().fixedStepCount;
    world.RunFrames(100, 0.02);  // 2 real seconds at speed 1.5: 3 game seconds
    // Each frame adds 0.03 game seconds, one and a half steps, so the remainder must carry over to
    // reach 150; dropping it each frame would give only 100.
    EXPECT_EQ(world.time().fixedStepCount - before, 150u);
}
