/*
 * Maps between world positions and screen pixels with one scale for both axes, placing the
 * transform's position at the middle of the screen. The results are worked out on each call from
 * orthographicSize, the transform and the render system's screen size, so they follow a change at
 * once. Enabling registers the camera with the render system, which main then asks.
 */
#include "engine/render/Camera.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnEnable() { world().GetSystem<RenderSystem>().RegisterCamera(this); }
void Camera::OnDisable() {
    if (auto* rs = world().FindSystem<RenderSystem>()) rs->UnregisterCamera(this);
}

Camera* Camera::main(World& world) {
    auto* rs = world.FindSystem<RenderSystem>();
    return rs ? rs->mainCamera() : nullptr;
}

// Without a world the size is 540 by 1080, so aspect gives 0.5.
int Camera::pixelWidth() const { return hasWorld() ? world().GetSystem<RenderSystem>().screenWidth() : 540; }
int Camera::pixelHeight() const { return hasWorld() ? world().GetSystem<RenderSystem>().screenHeight() : 1080; }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::pixelsPerUnit() const {
    // A height of 1080 and a size of 21 give 1080 / 42, about 25.7. The fallback of 1 keeps the
    // division in ScreenToWorldPoint finite.
    return orthographicSize > 0.0f ? static_cast<float>(pixelHeight()) / (2.0f * orthographicSize) : 1.0f;
}

Rect Camera::worldRect() const {
    Vector3 p = transform()->position();
    float h = 2.0f * orthographicSize, w = h * aspect();
    return Rect::FromCenter({p.x, p.y}, {w, h});
}

Affine2 Camera::worldToScreen() const {
    Vector3 p = transform()->position();
    float k = pixelsPerUnit();
    return Affine2::ScaleTranslate({k, k}, {static_cast<float>(pixelWidth()) / 2.0f - p.x * k,
                                            static_cast<float>(pixelHeight()) / 2.0f - p.y * k});
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const { return worldToScreen().Apply({world.x, world.y}); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector3 p = transform()->position();
    float k = pixelsPerUnit();
    return {(screen.x - static_cast<float>(pixelWidth()) / 2.0f) / k + p.x,
            (screen.y - static_cast<float>(pixelHeight()) / 2.0f) / k + p.y, 0.0f};
}

}  // namespace engine
