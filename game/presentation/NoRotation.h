#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace game {

// Keeps the world rotation the object was made with whatever its parent does, and (unless
// OnlyRotation) its offset from the parent in world units, so a health bar stays level and
// beside a unit that turns.
class NoRotation : public engine::Behaviour {
public:
    bool OnlyRotation = false;  // this will ignore offset

    engine::Quaternion rot = engine::Quaternion::identity();
    engine::Vector3 offset{};

    void Awake() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<NoRotation>& t);
};

}  // namespace game
