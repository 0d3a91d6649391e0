#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps an object at an absolute size under a scaled parent: SetAbsoluteScale divides
// defaultScale by the parent's local scale, axis by axis (bound by the designers, for example
// when a figure grows).
class AbsoluteScale : public engine::Behaviour {
public:
    float defaultScale = 1.0f;

    // Nothing without a parent object; an axis the parent has squashed to 0 keeps its scale.
    void SetAbsoluteScale(engine::GameObject* parentObj);

    static void Describe(engine::TypeBuilder<AbsoluteScale>& t);
};

}  // namespace game
