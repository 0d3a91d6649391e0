/*
 * Steps a scene, its routines and its systems through frames on a clock of its own. Frame turns
 * real seconds into a capped, scaled delta, pays it out in fixed steps through FixedStep, then
 * runs the per-frame phases and frees what was destroyed. RunPhase and RunSystems wrap those
 * phases, so the clock is read for profiling only when the profile is on.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

#if WIGHTMOOR_CHECKS
namespace {
// Holds a flag up for a scope, for the checks of what may happen inside a frame.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    // Sets false instead of restoring the earlier value, so two scopes on one flag must not nest.
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
};
}  // namespace
#endif

// The scheduler receives *this before scene_ is constructed, so its constructor must not reach for
// the scene.
World::World(WorldOptions options) : random_(options.seed), routines_(*this) {
    time_.fixedDeltaTime = options.fixedDeltaTime;
    time_.maximumDeltaTime = options.maximumDeltaTime;
    log_.SetEcho(options.logEcho);
    scene_ = std::make_unique<Scene>(this, "Scene");
}

World::~World() {
    // Objects go first (their OnDisable and OnDestroy may still talk to systems), then the
    // routines that are left, then the systems.
    scene_->DestroyAll();
    routines_.DestroyAll();
    scene_->FlushDestroyed();
    scene_.reset();
    // These are raw pointers to the systems that systems_ owns, so they go before their targets.
    ordered_.clear();
    systems_.clear();
}

void World::SortSystems() {
    // Stable, so systems with equal order() keep the order in which they were made.
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const WorldSystem* a, const WorldSystem* b) { return a->order() < b->order(); });
}

template <class F>
void World::RunPhase(FrameProfile::Phase phase, F&& run) {
    if (!profile_.enabled()) {
        run();
        return;
    }
    const auto start = FrameProfile::Clock::now();
    run();
    profile_.Add(phase, FrameProfile::Clock::now() - start);
}

template <class Hook>
void World::RunSystems(FrameProfile::Phase phase, Hook&& hook) {
    if (!profile_.enabled()) {
        for (WorldSystem* s : Systems()) hook(*s);
        return;
    }
    const auto start = FrameProfile::Clock::now();
    for (WorldSystem* s : Systems()) {
        const auto systemStart = FrameProfile::Clock::now();
        hook(*s);
        profile_.AddSystem(phase, *s, FrameProfile::Clock::now() - systemStart);
    }
    // Measured around the whole loop, so the phase total also holds the list copy and the
    // AddSystem calls.
    profile_.Add(phase, FrameProfile::Clock::now() - start);
}

void World::Frame(double realDeltaSeconds) {
#if WIGHTMOOR_CHECKS
    ENGINE_CHECK(!inFrame_,
                 "World::Frame was called from inside a frame (from a hook, a routine or a system): the world is "
                 "stepped only by the loop that owns it");
    FlagScope frame(inFrame_);
#endif
    using Phase = FrameProfile::Phase;
    RunPhase(Phase::Frame, [&] {
        if (realDeltaSeconds < 0.0) realDeltaSeconds = 0.0;
        if (time_.timeScale < 0.0f) time_.timeScale = 0.0f;
        float real = static_cast<float>(realDeltaSeconds);
        // Only scaled time is capped. With a maximum of 1/3 and timeScale 1, a 2 s hitch adds 2 to
        // unscaledTime but 1/3 to time, which limits the fixed steps owed to 16 or so at 0.02.
        float capped = std::min(real, time_.maximumDeltaTime);

        time_.frameCount += 1;
        time_.unscaledDeltaTime = real;
        time_.unscaledTime += realDeltaSeconds;
        // Moves a fifth of the way to the new duration: 0.020 followed by a 0.030 frame becomes
        // 0.022.
        time_.smoothDeltaTime += (real - time_.smoothDeltaTime) * 0.2f;
        float scaled = capped * time_.timeScale;
        time_.frameDeltaTime = scaled;
        time_.time += scaled;

        RunSystems(Phase::Begin, [](WorldSystem& s) { s.OnFrameBegin(); });

        fixedAccumulator_ += scaled;
        const double step = time_.fixedDeltaTime;
        // The remainder carries over: 0.05 at a step of 0.02 runs two steps and leaves 0.01. The
        // 1e-7 tolerance lets a step run when rounding leaves the sum a hair short, and a step of
        // zero or less must not enter, since the loop would not end.
        while (step > 0.0 && fixedAccumulator_ + 1e-7 >= step) {
            fixedAccumulator_ -= step;
            FixedStep(step);
        }
        // A step taken within the tolerance can leave a tiny negative remainder.
        if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;

        // FixedStep leaves deltaTime at the fixed step, so the frame's value must be set before
        // Update.
        time_.deltaTime = scaled;
        RunPhase(Phase::Starts, [&] { scene_->RunStarts(); });
        RunPhase(Phase::Update, [&] { scene_->RunUpdate(); });
        RunPhase(Phase::Routines, [&] { routines_.ResumeFrame(); });
        RunPhase(Phase::LateUpdate, [&] { scene_->RunLateUpdate(); });
        RunSystems(Phase::Render, [](WorldSystem& s) { s.OnRender(); });
        RunPhase(Phase::Free, [&] {
            routines_.Compact();
#if WIGHTMOOR_CHECKS
            // Inside a frame, MayFreeObjects() is true only while this scope lasts.
            FlagScope freeing(freeing_);
#endif
            scene_->FlushDestroyed();
        });
        RunSystems(Phase::End, [](WorldSystem& s) { s.OnFrameEnd(); });
    });
}

void World::FixedStep(double step) {
    using Phase = FrameProfile::Phase;
    time_.inFixedTimeStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += step;
    time_.fixedStepCount += 1;
    RunPhase(Phase::FixedUpdate, [&] {
        // Runs again for each step, so objects made in one step can start before the next step's
        // FixedUpdate.
        scene_->RunStarts();
        scene_->RunFixedUpdate();
    });
    RunPhase(Phase::FixedRoutines, [&] { routines_.ResumeFixedStep(); });
    RunSystems(Phase::FixedStep, [](WorldSystem& s) { s.OnFixedStep(); });
    time_.inFixedTimeStep = false;
}

void World::RunFrames(int count, double frameSeconds) {
    for (int i = 0; i < count; ++i) Frame(frameSeconds);
}

void World::RunFor(double seconds, double frameSeconds) {
    // Such frames would not advance unscaledTime, and the loop below would not end.
    if (frameSeconds <= 0.0) return;
    // The margin keeps a rounding shortfall from adding a frame. Time is rounded up to whole
    // frames: 1 s at 0.3 runs four.
    double target = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < target) Frame(frameSeconds);
}

void World::ResetScene() {
    ENGINE_CHECK(!inFrame_,
                 "World::ResetScene was called from inside a frame: the scene's objects would be freed while the "
                 "frame walks them; Destroy them instead");
    scene_->DestroyAll();
    routines_.Compact();
    scene_->FlushDestroyed();
    // The old Scene is deleted here, so references taken from scene() earlier dangle. The clock,
    // the fixed-step remainder and the systems carry over.
    scene_ = std::make_unique<Scene>(this, "Scene");
}

}  // namespace engine
