#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class PathAgent;
class SteeringSystem;
template <class T>
class TypeBuilder;

// Puts its object into local avoidance: while enabled, other agents flow around a circle of
// `radius` (world units, not scaled) at the object's position. With a PathAgent on the same
// object the agent's walking is steered around the others; without one (or while the agent
// cannot move) the object is an obstacle that does not give way. Switching it off (disabling
// it) takes the object out of avoidance altogether: it walks straight and others pass through.
class AvoidanceController final : public Behaviour {
public:
    // Designer fields.
    float radius = 0.5f;
    // 0..1: when two agents meet, the one with the higher priority gives way less (equal
    // priorities share the avoidance evenly; a priority of 1 never gives way to a lower one).
    float priority = 0.5f;

    AvoidanceController() = default;
    AvoidanceController(const AvoidanceController& o) : Behaviour(o), radius(o.radius), priority(o.priority) {}
    AvoidanceController& operator=(const AvoidanceController& o) {
        Behaviour::operator=(o);
        radius = o.radius;
        priority = o.priority;
        return *this;
    }

    void OnEnable() override;
    void OnDisable() override;

    // Content fields "radius" and "priority"; "enabled": false switches avoidance off.
    static void Describe(TypeBuilder<AvoidanceController>& t);

private:
    friend class SteeringSystem;
    SteeringSystem* system_ = nullptr;
    PathAgent* agent_ = nullptr;  // the registered agent on the same object, if any
    int32_t index_ = -1;
    Vector2 lastPosition_;  // where steering last saw or put the object
    bool hasLast_ = false;
};

}  // namespace engine
