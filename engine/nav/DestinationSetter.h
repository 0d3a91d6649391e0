#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class PathAgent;
class SteeringSystem;
template <class T>
class TypeBuilder;

// Keeps the PathAgent on the same object walking toward a transform: every fixed step the
// agent's destination becomes the target's position. With no target (or a destroyed one) the
// agent has no destination and stands still. While this is disabled, the agent keeps the
// destination it had.
class DestinationSetter final : public Behaviour {
public:
    Ref<Transform> target;  // designer field: the transform to walk to

    DestinationSetter() = default;
    DestinationSetter(const DestinationSetter& o) : Behaviour(o), target(o.target) {}
    DestinationSetter& operator=(const DestinationSetter& o) {
        Behaviour::operator=(o);
        target = o.target;
        return *this;
    }

    void OnEnable() override;
    void OnDisable() override;

    // Content field "target": a path to an object of the same template or scene.
    static void Describe(TypeBuilder<DestinationSetter>& t);

private:
    friend class SteeringSystem;
    PathAgent* agent_ = nullptr;
};

}  // namespace engine
