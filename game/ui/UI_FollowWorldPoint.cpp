/*
 * Projects a battlefield point through the main camera and moves an interface rectangle there.
 * PlaceOverWorldPoint does this once for any component, and UI_FollowWorldPoint repeats it for its
 * target on enabling and in each LateUpdate.
 */
#include "game/ui/UI_FollowWorldPoint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool PlaceOverWorldPoint(engine::Component& element, engine::Vector3 worldPosition) {
    auto* rect = element.GetComponent<engine::ui::RectTransform>();
    const engine::Camera* camera = engine::Camera::main(element.world());
    const engine::ui::Canvas* canvas = element.gameObject()->GetComponentInParent<engine::ui::Canvas>();
    if (rect == nullptr || camera == nullptr || canvas == nullptr) return false;
    engine::Vector2 screen = camera->WorldToScreenPoint(worldPosition);
    float scale = canvas->scaleFactor();
    // Anchoring to the parent's bottom-left corner makes anchoredPosition count from there, as the
    // screen point is taken to do.
    rect->SetAnchors({0, 0}, {0, 0});
    // Screen pixels become canvas units: (960, 540) at scale 2 gives (480, 270). A scale of 0
    // leaves the point undivided.
    rect->anchoredPosition = scale > 0.0f ? screen * (1.0f / scale) : screen;
    return true;
}

void UI_FollowWorldPoint::Follow() {
    const engine::Transform* target = Target.get();
    if (target == nullptr) target = transform()->parent();
    if (target != nullptr) PlaceOverWorldPoint(*this, target->position());
}

void UI_FollowWorldPoint::Describe(engine::TypeBuilder<UI_FollowWorldPoint>& t) {
    t.Field("Target", &UI_FollowWorldPoint::Target);
}

}  // namespace game
