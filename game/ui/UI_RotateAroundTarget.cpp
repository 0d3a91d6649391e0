/*
 * Turns the element by the frame's angle, rotates its offset from the target's centre by the same
 * angle, and moves it by the difference.
 */
#include "game/ui/UI_RotateAroundTarget.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UI_RotateAroundTarget::Update() {
    engine::ui::RectTransform* target = OrbitTarget.get();
    auto* self = GetComponent<engine::ui::RectTransform>();
    if (target == nullptr || self == nullptr) return;
    const float degrees = RotateAngle * world().time().deltaTime;
    // The element's own turn comes before the size check, so it already spins while the orbit
    // waits for the layout.
    transform()->RotateZ(degrees);
    // Until the first layout the rectangles are not known: the orbit starts with it.
    if (self->size() == engine::Vector2{} || target->size() == engine::Vector2{}) return;
    const engine::Vector2 centre = target->canvasRect().center();
    const engine::Vector2 from = self->canvasRect().center() - centre;
    const float radians = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vector2 to{from.x * c - from.y * s, from.x * s + from.y * c};
    // Adding the difference keeps whatever offset lies between canvas coordinates and the anchored
    // position. An offset of (10, 0) turned by 90 degrees becomes (0, 10), a move of (-10, 10).
    self->anchoredPosition = self->anchoredPosition + (to - from);
}

void UI_RotateAroundTarget::Describe(engine::TypeBuilder<UI_RotateAroundTarget>& t) {
    t.Field("OrbitTarget", &UI_RotateAroundTarget::OrbitTarget).Field("RotateAngle", &UI_RotateAroundTarget::RotateAngle);
}

}  // namespace game
