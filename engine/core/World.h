#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

struct WorldOptions {
    uint64_t seed = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool logEcho = true;
};

// The engine's world: one scene, its clock, its random generator, its log, its routines and
// its systems. The frame, in order:
//   systems' OnFrameBegin (input);
//   as many fixed steps as the scaled time owes, each: pending Starts, FixedUpdate, routines
//     waiting for the fixed step, systems' OnFixedStep (steering, physics and triggers);
//   pending Starts; Update; routines whose waits are over; LateUpdate;
//   systems' OnRender; destroyed objects freed; systems' OnFrameEnd.
// Headless, a test drives it frame by frame with a chosen frame duration. profile() times
// these phases when it is switched on.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Layers& layers() { return layers_; }
    RoutineScheduler& routines() { return routines_; }
    FrameProfile& profile() { return profile_; }
    const FrameProfile& profile() const { return profile_; }

    // The system of type S (constructed as S(World&)), made on first use.
    template <class S>
    S& GetSystem();
    template <class S>
    S* FindSystem() const;

    // Runs one frame that took the given real seconds. Not from inside a frame: a hook,
    // routine or system that steps the world breaks the frame it is called from.
    void Frame(double realDeltaSeconds);
    void RunFrames(int count, double frameSeconds = 1.0 / 60.0);
    // Runs frames of the given duration until that much real time has passed.
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
    // Destroys every object of the scene and starts an empty one. Not from inside a frame.
    void ResetScene();

    // Convenience for Scene::CreateGameObject.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
        return scene_->CreateGameObject(std::move(name), parent);
    }

#if WIGHTMOOR_CHECKS
    // Outside a frame, or at the frame's own point for freeing destroyed objects (for the
    // checks: only then may a scene free them).
    bool MayFreeObjects() const { return !inFrame_ || freeing_; }
#endif

private:
    void SortSystems();
    // A copy of the systems in order: a hook may make a new system (GetSystem on first use)
    // while the frame walks them; the new one joins from the next phase on.
    std::vector<WorldSystem*> Systems() const { return ordered_; }
    // Runs a phase, timed when the profile is on.
    template <class F>
    void RunPhase(FrameProfile::Phase phase, F&& run);
    // Runs one hook of every system (hook(system)), each timed when the profile is on.
    template <class Hook>
    void RunSystems(FrameProfile::Phase phase, Hook&& hook);
    void FixedStep(double step);

    Time time_;
    Random random_;
    Log log_;
    Layers layers_;
    RoutineScheduler routines_;
    FrameProfile profile_;
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> ordered_;
    std::unique_ptr<Scene> scene_;
    double fixedAccumulator_ = 0.0;
#if WIGHTMOOR_CHECKS
    bool inFrame_ = false;
    bool freeing_ = false;
#endif
};

template <class S>
S& World::GetSystem() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto sys = std::make_unique<S>(*this);
    S& ref = *sys;
    systems_.emplace(typeid(S), std::move(sys));
    ordered_.push_back(&ref);
    SortSystems();
    return ref;
}

template <class S>
S* World::FindSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

// Destroys a game object or a component (see Scene::Destroy). Null is ignored.
void Destroy(Object* object);

}  // namespace engine
