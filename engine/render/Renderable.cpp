/*
 * Connects enabled drawables to the world's RenderSystem and builds their screen quads. OnEnable
 * and OnDisable join and leave its list; during a frame, Draw can use the DrawContext helpers,
 * which map corners through worldToScreen and append to the frame builder.
 */
#include "engine/render/Renderable.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>

#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderable::Describe(TypeBuilder<Renderable>& t) { t.Field("sortingOrder", &Renderable::sortingOrder); }

void Renderable::OnEnable() { world().GetSystem<RenderSystem>().Register(this); }
void Renderable::OnDisable() {
    // With no RenderSystem in the world there is no list to leave.
    if (auto* rs = world().FindSystem<RenderSystem>()) rs->Unregister(this);
}

void DrawContext::AddSprite(const Sprite& sprite, const std::shared_ptr<const Image>& texture,
                            const Transform& transform, Pixel tint, bool flipX, bool flipY) {
    if (!texture || tint.a == 0) return;
    const float iw = static_cast<float>(texture->width), ih = static_cast<float>(texture->height);
    const Vector2 size = sprite.worldSize();
    // The pivot is a fraction of the size and lands on local (0,0): width 2 with pivot 0.5 spans
    // -1 to 1.
    const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    float u0 = static_cast<float>(sprite.x) / iw, u1 = static_cast<float>(sprite.x + sprite.width) / iw;
    float vTop = static_cast<float>(sprite.y) / ih, vBottom = static_cast<float>(sprite.y + sprite.height) / ih;
    // Swapping texture coordinates mirrors the picture inside the same rectangle, so the pivot
    // does not move.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);

    const Vector3 pos = transform.position();
    const Vector3 scale = transform.lossyScale();
    const Affine2 m = worldToScreen * Affine2::TRS({pos.x, pos.y}, transform.rotation().zAngle(), {scale.x, scale.y});
    DrawQuad q;
    q.v[0] = {m.Apply({x0, y0}), {u0, vBottom}, tint};
    q.v[1] = {m.Apply({x1, y0}), {u1, vBottom}, tint};
    q.v[2] = {m.Apply({x1, y1}), {u1, vTop}, tint};
    q.v[3] = {m.Apply({x0, y1}), {u0, vTop}, tint};
    // Rotation can make any corner the extreme one, so the bounds take in all four.
    float minX = q.v[0].position.x, maxX = minX, minY = q.v[0].position.y, maxY = minY;
    for (const DrawVertex& v : q.v) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    if (out.Culled(minX, minY, maxX, maxY)) return;
    out.Add(texture, q);
}

void DrawContext::AddWorldQuad(const std::shared_ptr<const Image>& texture, const Vector2 (&corners)[4],
                               const Vector2 (&uvs)[4], const Pixel (&colors)[4]) {
    DrawQuad q;
    // Corners are already in world space, so no transform applies, and each has its own tint.
    for (int i = 0; i < 4; ++i) q.v[i] = {worldToScreen.Apply(corners[i]), uvs[i], colors[i]};
    out.Add(texture, q);
}

}  // namespace engine
