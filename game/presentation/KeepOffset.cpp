/*
 * Records the local position on waking and adds it to the parent's world position in LateUpdate,
 * after the frame's Update movement.
 */
#include "game/presentation/KeepOffset.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

namespace game {

void KeepOffset::Awake() { offset = transform()->localPosition(); }

void KeepOffset::LateUpdate() {
    if (engine::Transform* parent = transform()->parent()) transform()->SetPosition(parent->position() + offset);
}

void KeepOffset::Describe(engine::TypeBuilder<KeepOffset>&) {}

}  // namespace game
