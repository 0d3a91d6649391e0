/*
 * Queues the sprite's own image with its tint and mirroring, and works out the box it takes up
 * from position, scale and pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderable>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (sprite == nullptr || !sprite->image) return;
    ctx.AddSprite(*sprite, sprite->image, *transform(), Pixel::FromColor(color), flipX, flipY);
}

Rect SpriteRenderer::worldBounds() const {
    Vector3 p = transform()->position();
    if (sprite == nullptr) return {p.x, p.y, 0, 0};
    Vector3 s = transform()->lossyScale();
    Vector2 size = sprite->worldSize();
    // A negative scale mirrors the sprite, so its size is taken without the sign.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    // The pivot is a fraction of the size: with pivot.x 0.5 and w 4, the left edge lies 2 left of
    // the position.
    return {p.x - sprite->pivot.x * w, p.y - sprite->pivot.y * h, w, h};
}

}  // namespace engine
