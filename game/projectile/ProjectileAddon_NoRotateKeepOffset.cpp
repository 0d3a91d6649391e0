/*
 * Pins a child's rotation and its offset from the parent, both captured in Awake and written back
 * in each LateUpdate.
 */
#include "game/projectile/ProjectileAddon_NoRotateKeepOffset.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

namespace game {

void ProjectileAddon_NoRotateKeepOffset::Describe(engine::TypeBuilder<ProjectileAddon_NoRotateKeepOffset>&) {}

void ProjectileAddon_NoRotateKeepOffset::Awake() {
    rot = transform()->rotation();
    offset = transform()->localPosition();
}

void ProjectileAddon_NoRotateKeepOffset::LateUpdate() {
    transform()->SetRotation(rot);
    engine::Transform* parent = transform()->parent();
    // The offset is added along world axes: a parent at (3, 2) and an offset of (0, -1) give (3,
    // 1) at any parent rotation.
    transform()->SetPosition(parent != nullptr ? parent->position() + offset : offset);
}

}  // namespace game
