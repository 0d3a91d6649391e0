/*
 * Turns interface pictures into textured quads for the frame. Image::Draw takes one of two paths:
 * a sprite with a border in Sliced mode goes through Slice and yields up to nine quads, and
 * anything else is fitted and drawn as one by AddSpriteQuad. Both end in AddScreenQuad, which
 * turns the corners, tests them for culling and hands the quad to the FrameBuilder. Screen y runs
 * up and texture v runs down, so the two are paired in reverse throughout.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/content/FieldRange.h"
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
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("flipX", &Image::flipX)
        .Field("imageType", &Image::imageType)
        .Field("borderScale", &Image::borderScale)
        .Range(0, 100)
        .Field("fillCenter", &Image::fillCenter);
}

void AddScreenQuad(UIDrawContext& ctx, const std::shared_ptr<const engine::Image>& texture, const Rect& r,
                   Vector2 uvMin, Vector2 uvMax, Color color, float degrees) {
    AddScreenQuad(ctx, texture, r, uvMin, uvMax, color, degrees, r.center());
}

void AddScreenQuad(UIDrawContext& ctx, const std::shared_ptr<const engine::Image>& texture, const Rect& r,
                   Vector2 uvMin, Vector2 uvMax, Color color, float degrees, Vector2 pivot) {
    Pixel c = Pixel::FromColor(color);
    if (c.a == 0 || r.width <= 0 || r.height <= 0) return;
    DrawQuad q;
    // Corners go anticlockwise from the bottom left. The lower two take uvMax.y, because the
    // bottom of the picture has the larger v.
    q.v[0] = {{r.x, r.y}, {uvMin.x, uvMax.y}, c};
    q.v[1] = {{r.xMax(), r.y}, {uvMax.x, uvMax.y}, c};
    q.v[2] = {{r.xMax(), r.yMax()}, {uvMax.x, uvMin.y}, c};
    q.v[3] = {{r.x, r.yMax()}, {uvMin.x, uvMin.y}, c};
    float minX = r.x, minY = r.y, maxX = r.xMax(), maxY = r.yMax();
    if (degrees != 0.0f) {
        const Vector2 centre = pivot;
        const float cs = std::cos(degrees * Mathf::Deg2Rad), sn = std::sin(degrees * Mathf::Deg2Rad);
        // The box starts inside out, so the first corner sets all four limits. It has to be
        // rebuilt from the turned corners: a 100 by 20 rectangle turned by 90 degrees covers 20 by
        // 100, and culling by the old box could drop a visible quad.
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

void AddSpriteQuad(UIDrawContext& ctx, const Sprite* sprite, const Rect& screen, Color color, float degrees, bool flipX) {
    if (sprite == nullptr || !sprite->image) {
        // The white texture leaves just the colour, giving a flat rectangle.
        AddScreenQuad(ctx, ctx.render.whiteTexture(), screen, {0, 0}, {1, 1}, color, degrees);
        return;
    }
    float iw = static_cast<float>(sprite->image->width), ih = static_cast<float>(sprite->image->height);
    // A sprite at x 32, 16 wide, in an image 128 wide spans u 0.25 to 0.375. Swapping the two
    // mirrors the picture without moving the quad.
    float u0 = static_cast<float>(sprite->x) / iw, u1 = static_cast<float>(sprite->x + sprite->width) / iw;
    if (flipX) std::swap(u0, u1);
    AddScreenQuad(ctx, sprite->image, screen, {u0, static_cast<float>(sprite->y) / ih},
                  {u1, static_cast<float>(sprite->y + sprite->height) / ih}, color, degrees);
}

Rect Image::FitRect(const Rect& rect, const Sprite* sprite, bool preserveAspect) {
    if (!preserveAspect || sprite == nullptr || sprite->width <= 0 || sprite->height <= 0 || rect.height <= 0) return rect;
    float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    float rectAspect = rect.width / rect.height;
    // The tighter side decides. In a 100 by 100 rectangle a 200 by 100 sprite (aspect 2) becomes
    // 100 by 50, and a 100 by 200 sprite becomes 50 by 100.
    Vector2 size = spriteAspect > rectAspect ? Vector2{rect.width, rect.width / spriteAspect}
                                             : Vector2{rect.height * spriteAspect, rect.height};
    return Rect::FromCenter(rect.center(), size);
}

SliceLayout Image::Slice(const Rect& r, const Sprite& s, float borderPixels, bool fillCenter, bool flipX) {
    SliceLayout out;
    if (!s.image || s.width <= 0 || s.height <= 0 || r.width <= 0 || r.height <= 0) return out;
    // A negative scale counts as 0: the border pieces then have no size and the middle part fills
    // the whole rectangle.
    const float k = std::max(borderPixels, 0.0f);
    float left = static_cast<float>(s.border.left) * k, right = static_cast<float>(s.border.right) * k;
    float bottom = static_cast<float>(s.border.bottom) * k, top = static_cast<float>(s.border.top) * k;
    // Borders that do not fit shrink together, keeping their proportions.
    if (left + right > r.width) {
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, which leaves the middle
        // column no width.
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    // Four lines bound three columns or rows. xs pairs with px and ys with py, index by index, so
    // a change to one needs the same change in the other.
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    const float iw = static_cast<float>(s.image->width), ih = static_cast<float>(s.image->height);
    // The texture cuts use the full border in sprite pixels, even where the screen border was
    // shrunk, so a squeezed corner still shows all of its art.
    const int px[4] = {s.x, s.x + s.border.left, s.x + s.width - s.border.right, s.x + s.width};
    // Texture rows run from the top; screen rows (ys) from the bottom.
    const int py[4] = {s.y + s.height, s.y + s.height - s.border.bottom, s.y + s.border.top, s.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Also drops parts with no texture, as when a sprite's left and right borders together
            // reach its full width. py falls as the row rises, so its test is the other way round.
            if (piece.width <= 0 || piece.height <= 0 || px[col + 1] <= px[col] || py[row] <= py[row + 1]) continue;
            Vector2 uvMin{static_cast<float>(px[col]) / iw, static_cast<float>(py[row + 1]) / ih};
            Vector2 uvMax{static_cast<float>(px[col + 1]) / iw, static_cast<float>(py[row]) / ih};
            if (flipX) {
                // Mirrors the piece's place within r as well as its texture: in a rectangle from 0
                // to 100, a piece from 0 to 20 moves to x 80.
                piece.x = r.x + (r.xMax() - piece.xMax());
                std::swap(uvMin.x, uvMax.x);
            }
            out.pieces[static_cast<size_t>(out.count++)] = {piece, uvMin, uvMax};
        }
    }
    return out;
}

void Image::Draw(UIDrawContext& ctx, const Rect& screenRect) {
    const Sprite* shown = shownSprite();
    const float degrees = transform()->rotation().zAngle();
    // A sliced image whose sprite has no border falls through to the simple path. preserveAspect
    // counts only there; slices fill the whole rectangle.
    if (imageType == ImageType::Sliced && shown != nullptr && shown->image && shown->border.any()) {
        // borderScale is in canvas units per sprite pixel and ctx.scale in screen pixels per unit:
        // at 1.5 and 2, a 10-pixel border is 30 screen pixels wide.
        const SliceLayout layout = Slice(screenRect, *shown, borderScale * ctx.scale, fillCenter, flipX);
        const Color c = drawColor();
        for (int i = 0; i < layout.count; ++i) {
            const SlicePiece& p = layout.pieces[static_cast<size_t>(i)];
            // All pieces turn about the centre of the whole picture; turned about their own
            // centres they would come apart.
            AddScreenQuad(ctx, shown->image, p.screen, p.uvMin, p.uvMax, c, degrees, screenRect.center());
        }
        return;
    }
    AddSpriteQuad(ctx, shown, FitRect(screenRect, shown, preserveAspect), drawColor(), degrees, flipX);
}

}  // namespace engine::ui
