#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderSystem.h"

namespace engine::ui {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>().Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
}

void AddScreenQuad(UIDrawContext& ctx, const std::shared_ptr<const engine::Image>& texture, const Rect& r,
                   Vector2 uvMin, Vector2 uvMax, Color color, float degrees) {
    Pixel c = Pixel::FromColor(color);
    if (c.a == 0 || r.width <= 0 || r.height <= 0) return;
    DrawQuad q;
    q.v[0] = {{r.x, r.y}, {uvMin.x, uvMax.y}, c};
    q.v[1] = {{r.xMax(), r.y}, {uvMax.x, uvMax.y}, c};
    q.v[2] = {{r.xMax(), r.yMax()}, {uvMax.x, uvMin.y}, c};
    q.v[3] = {{r.x, r.yMax()}, {uvMin.x, uvMin.y}, c};
    float minX = r.x, minY = r.y, maxX = r.xMax(), maxY = r.yMax();
    if (degrees != 0.0f) {
        const Vector2 centre = r.center();
        const float cs = std::cos(degrees * Mathf::Deg2Rad), sn = std::sin(degrees * Mathf::Deg2Rad);
        minX = minY = std::numeric_limits<float>::max();
        maxX = maxY = std::numeric_limits<float>::lowest();
        for (DrawVertex& v : q.v) {
            const Vector2 d = v.position - centre;
            v.position = centre + Vector2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
            minX = std::min(minX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
    }
    if (ctx.out.Culled(minX, minY, maxX, maxY)) return;
    ctx.out.Add(texture, q);
}

void AddSpriteQuad(UIDrawContext& ctx, const Sprite* sprite, const Rect& screen, Color color, float degrees) {
    if (sprite == nullptr || !sprite->image) {
        AddScreenQuad(ctx, ctx.render.whiteTexture(), screen, {0, 0}, {1, 1}, color, degrees);
        return;
    }
    float iw = static_cast<float>(sprite->image->width), ih = static_cast<float>(sprite->image->height);
    AddScreenQuad(ctx, sprite->image, screen, {static_cast<float>(sprite->x) / iw, static_cast<float>(sprite->y) / ih},
                  {static_cast<float>(sprite->x + sprite->width) / iw, static_cast<float>(sprite->y + sprite->height) / ih},
                  color, degrees);
}

Rect Image::FitRect(const Rect& rect, const Sprite* sprite, bool preserveAspect) {
    if (!preserveAspect || sprite == nullptr || sprite->width <= 0 || sprite->height <= 0 || rect.height <= 0) return rect;
    float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    float rectAspect = rect.width / rect.height;
    Vector2 size = spriteAspect > rectAspect ? Vector2{rect.width, rect.width / spriteAspect}
                                             : Vector2{rect.height * spriteAspect, rect.height};
    return Rect::FromCenter(rect.center(), size);
}

void Image::Draw(UIDrawContext& ctx, const Rect& screenRect) {
    AddSpriteQuad(ctx, sprite, FitRect(screenRect, sprite, preserveAspect), drawColor(), transform()->rotation().zAngle());
}

}  // namespace engine::ui
