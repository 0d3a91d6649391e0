// The engine's invariant checks (debug and sanitizer builds): each misuse that would corrupt
// the scene stops the program with a message naming what broke.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Check.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

namespace {

using enginetest::QuietWorld;
using enginetest::Recorder;

// A behaviour whose routine calls back into the routines' pass it runs in.
class Reentrant : public engine::Behaviour {
public:
    engine::Routine ResumeFromInside() {
        co_await engine::NextFrame();
        world().routines().ResumeFrame();
    }
};

// Runs a frame in which one behaviour does `action` in `hook`.
void FrameDoing(const char* hook, std::function<void(Recorder&)> action) {
    engine::World world(QuietWorld());
    auto* r = world.CreateGameObject("Culprit")->AddComponent<Recorder>();
    r->actOn = hook;
    r->action = std::move(action);
    world.RunFrames(2, 0.02);
}

struct Misuse {
    const char* what;
    std::function<void()> run;
    const char* message;  // a regular expression the report must match
};

}  // namespace

TEST(InvariantChecks, EachMisuseStopsWithWhatBroke) {
    if (!WIGHTMOOR_CHECKS) GTEST_SKIP() << "a release build has no checks";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Misuse cases[] = {
        {"the world stepped from a hook",
         [] { FrameDoing("Update", [](Recorder& r) { r.world().Frame(0.02); }); },
         "World::Frame was called from inside a frame"},
        {"the world stepped from a fixed step",
         [] { FrameDoing("FixedUpdate", [](Recorder& r) { r.world().RunFrames(1); }); },
         "World::Frame was called from inside a frame"},
        {"the scene reset from a hook",
         [] { FrameDoing("LateUpdate", [](Recorder& r) { r.world().ResetScene(); }); },
         "World::ResetScene was called from inside a frame"},
        {"objects freed during a pass",
         [] {
             FrameDoing("Update", [](Recorder& r) {
                 engine::Destroy(r.gameObject());
                 r.world().scene().FlushDestroyed();
             });
         },
         "Scene::FlushDestroyed was called inside a frame"},
        {"the fixed step re-entered",
         [] { FrameDoing("FixedUpdate", [](Recorder& r) { r.world().scene().RunFixedUpdate(); }); },
         "the FixedUpdate pass was entered again from inside itself"},
        {"the routines' pass re-entered",
         [] {
             engine::World world(QuietWorld());
             auto* b = world.CreateGameObject("Culprit")->AddComponent<Reentrant>();
             b->StartRoutine(b->ResumeFromInside());
             world.RunFrames(2);
         },
         "the routines' frame pass was entered from inside a routine"},
        {"a hook list removes a behaviour its record places elsewhere",
         [] {
             engine::World world(QuietWorld());
             auto* r = world.CreateGameObject("Listed")->AddComponent<Recorder>();
             world.RunFrames(1);
             engine::HookList other(1);  // a second Update list would share the behaviour's record
             other.Remove(r);
         },
         "the Update list does not hold 'Listed' at the place the behaviour records"},
        {"a hook list adds a behaviour its record places elsewhere",
         [] {
             engine::World world(QuietWorld());
             auto* r = world.CreateGameObject("Listed")->AddComponent<Recorder>();
             world.RunFrames(1);
             engine::HookList other(2);
             other.Add(r);
         },
         "the LateUpdate list does not hold 'Listed' at the place the behaviour records \\(0 of 0\\)"},
        {"a live object's slot released under it",
         [] {
             engine::World world(QuietWorld());
             engine::GameObject* go = world.CreateGameObject("Orphan");
             engine::ObjectRegistry::Release(go->handle());
             world.CreateGameObject("Newcomer");  // takes the slot over
             engine::Destroy(go);
         },
         "the object table's slot [0-9]+ \\(generation [0-9]+\\) does not name this live object"},
    };
    for (const Misuse& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.run(), c.message);
    }
}

TEST(InvariantChecks, TheFrameItselfFreesAndStepsFreely) {
    // The checks stay quiet for what the frame does on its own: objects destroyed in every hook
    // are freed at its end, and the world is stepped and reset between frames.
    engine::World world(QuietWorld());
    for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"}) {
        auto* r = world.CreateGameObject(hook)->AddComponent<Recorder>();
        r->actOn = hook;
        r->action = [](Recorder& self) { engine::Destroy(self.gameObject()); };
    }
    world.RunFrames(3, 0.02);
    EXPECT_EQ(world.scene().objectCount(), 0u);
    world.ResetScene();
    world.RunFrames(1);
}
