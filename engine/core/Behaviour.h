#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;

// A component with an enabled flag and the lifecycle hooks the world calls:
//
//   Awake         once, when its game object is first active in a live scene
//   OnEnable      each time it becomes active-and-enabled
//   Start         once, before its first fixed step or frame update after its first enable
//   FixedUpdate   every fixed step          Update      every frame
//   LateUpdate    every frame, after all updates and routines
//   OnDisable     each time it stops being active-and-enabled (also when destroyed)
//   OnDestroy     when destroyed (only if Awake ran)
//   OnTriggerEnter2D / OnTriggerExit2D   trigger contacts begin / end (physics)
//
// Override the hooks as public members: the engine reads which per-frame hooks a type
// overrides and calls only those. Disabling a behaviour does not stop its routines;
// deactivating its game object does.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True while the behaviour is enabled, its game object is active in the hierarchy of a
    // live scene, and it is not destroyed.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Starts a routine owned by this behaviour; it runs at once up to its first wait. A routine
    // cannot start while the game object is inactive: that is logged and nothing runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    Behaviour& operator=(const Behaviour& o) {
        enabled_ = o.enabled_;  // only the designer's flag is copied, never the live state
        return *this;
    }

private:
    friend class Scene;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class HookList;

    // Brings the live state in line with enabled, active and destroyed, calling Awake,
    // OnEnable and OnDisable as the change requires.
    void RefreshLive();

    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    int32_t hookIndex_[3] = {-1, -1, -1};  // places in the scene's fixed/update/late lists
    uint32_t routineCount_ = 0;
};

}  // namespace engine
