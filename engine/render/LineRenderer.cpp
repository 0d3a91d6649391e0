/*
 * Draws the band as a single quad: Draw brings both points into world space, moves each sideways
 * by half its width and passes corners, texture coordinates and colours to the draw context. These
 * three arrays share one order (start, end, end, start), so reordering one means reordering the
 * others.
 */
#include "engine/render/LineRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Base<Renderable>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth).Range(ranges::kDistance)
        .Field("endWidth", &LineRenderer::endWidth).Range(ranges::kDistance)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("sprite", &LineRenderer::sprite);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // Other indices are ignored here and read as a zero vector in GetPosition.
    if (index == 0 || index == 1) positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return (index == 0 || index == 1) ? positions[index] : Vector3{};
}

void LineRenderer::Draw(DrawContext& ctx) {
    Vector3 a = positions[0], b = positions[1];
    if (!useWorldSpace) {
        a = transform()->TransformPoint(a);
        b = transform()->TransformPoint(b);
    }
    Vector2 p0{a.x, a.y}, p1{b.x, b.y};
    Vector2 along = p1 - p0;
    // Points within 1e-6 units of each other in x and y give no usable direction; a difference in
    // z alone draws nothing.
    if (along.sqrMagnitude() < 1e-12f) return;
    Vector2 n = Vector2::Perpendicular(along.normalized());
    // Widths of 2 and 1 put the corners 1 unit to either side of the start and 0.5 to either side
    // of the end.
    Vector2 corners[4] = {p0 - n * (startWidth * 0.5f), p1 - n * (endWidth * 0.5f), p1 + n * (endWidth * 0.5f),
                          p0 + n * (startWidth * 0.5f)};
    const std::shared_ptr<const Image>* tex = &ctx.system.whiteTexture();
    Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (sprite != nullptr && sprite->image) {
        tex = &sprite->image;
        float iw = static_cast<float>(sprite->image->width), ih = static_cast<float>(sprite->image->height);
        // A sprite 16 pixels wide at x = 32 in an image 128 wide runs from u = 0.25 to 0.375.
        float u0 = static_cast<float>(sprite->x) / iw, u1 = static_cast<float>(sprite->x + sprite->width) / iw;
        float v0 = static_cast<float>(sprite->y) / ih, v1 = static_cast<float>(sprite->y + sprite->height) / ih;
        uvs[0] = {u0, v1};
        uvs[1] = {u1, v1};
        uvs[2] = {u1, v0};
        uvs[3] = {u0, v0};
    }
    Pixel c0 = Pixel::FromColor(startColor), c1 = Pixel::FromColor(endColor);
    Pixel colors[4] = {c0, c1, c1, c0};
    ctx.AddWorldQuad(*tex, corners, uvs, colors);
}

}  // namespace engine
