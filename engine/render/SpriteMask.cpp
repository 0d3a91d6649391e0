/*
 * Draws through the same AddSprite call as an ordinary sprite, but passes the silhouette that the
 * render system gives for the sprite's image, with color as its tint.
 */
#include "engine/render/SpriteMask.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteMask::Describe(TypeBuilder<SpriteMask>& t) {
    t.Base<Renderable>()
        .Field("sprite", &SpriteMask::sprite)
        .Field("color", &SpriteMask::color)
        .Field("flipX", &SpriteMask::flipX)
        .Field("flipY", &SpriteMask::flipY);
}

void SpriteMask::Draw(DrawContext& ctx) {
    // The sprite is tested first because the image is read through it.
    if (sprite == nullptr || !sprite->image) return;
    ctx.AddSprite(*sprite, ctx.system.SilhouetteOf(sprite->image), *transform(), Pixel::FromColor(color), flipX,
                  flipY);
}

}  // namespace engine
