/*
 * Reapplies the world rotation saved in Awake during LateUpdate, after any turn made in Update;
 * the position is rewritten only with a parent and without OnlyRotation.
 */
#include "game/presentation/NoRotation.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

namespace game {

void NoRotation::Awake() {
    rot = transform()->rotation();
    offset = transform()->localPosition();
}

void NoRotation::LateUpdate() {
    transform()->SetRotation(rot);
    if (OnlyRotation) return;
    if (engine::Transform* parent = transform()->parent()) transform()->SetPosition(parent->position() + offset);
}

void NoRotation::Describe(engine::TypeBuilder<NoRotation>& t) { t.Field("OnlyRotation", &NoRotation::OnlyRotation); }

}  // namespace game
