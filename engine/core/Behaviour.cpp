/*
 * Turns changes in the enabled flag, the game object's activity and destruction into Awake,
 * OnEnable and OnDisable calls, and hands routines to the world's scheduler. SetEnabled goes
 * through RefreshLive, which compares the state wanted now with live_ and acts only on a
 * difference.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

void Behaviour::RefreshLive() {
    GameObject* go = gameObject();
    if (go == nullptr) return;
    Scene& scene = go->scene();
    // Worked out afresh at each use, because the hooks called below may deactivate or destroy the
    // object.
    auto goLive = [&] { return scene.live() && go->activeInHierarchy() && !IsDestroyed(); };

    if (goLive() && !awoken_) {
        // Set before the call, so a RefreshLive re-entered from Awake doesn't run Awake twice;
        // live_ is set ahead of its hooks likewise.
        awoken_ = true;
        Awake();
    }
    bool shouldLive = goLive() && enabled_;
    if (shouldLive && !live_) {
        live_ = true;
        scene.OnBecameLive(this);
        OnEnable();
    } else if (!shouldLive && live_) {
        live_ = false;
        scene.OnStoppedLive(this);
        OnDisable();
    }
    // A routine never outlives its owner's active state.
    if (!goLive() && routineCount_ > 0 && scene.live()) StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    // hasWorld() comes first: it is false for a null game object, which the next test would
    // dereference.
    if (!hasWorld() || !gameObject()->activeInHierarchy() || IsDestroyed()) {
        if (hasWorld()) {
            world().log().Error("Routine could not be started because the game object '" + name() +
                                "' is inactive");
        }
        return {};  // the routine object is dropped here and its frame destroyed
    }
    return world().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (hasWorld()) world().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (hasWorld() && routineCount_ > 0) world().routines().StopAll(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return hasWorld() && world().routines().IsRunning(handle);
}

}  // namespace engine
