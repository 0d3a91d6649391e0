#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace game {

// Keeps a child of a projectile (a shadow, a glow) upright at its offset from the projectile,
// however the projectile turns: after every frame's updates it takes back the rotation and the
// local offset it had when it was created.
class ProjectileAddon_NoRotateKeepOffset : public engine::Behaviour {
public:
    engine::Quaternion rot = engine::Quaternion::identity();
    engine::Vector3 offset;

    void Awake() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<ProjectileAddon_NoRotateKeepOffset>& t);
};

}  // namespace game
