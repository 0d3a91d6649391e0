#include "engine/render/SpriteMask.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteMask::Draw(DrawContext& ctx) {
    if (sprite == nullptr || !sprite->image) return;
    ctx.AddSprite(*sprite, ctx.system.SilhouetteOf(sprite->image), *transform(), Pixel::FromColor(color), flipX,
                  flipY);
}

}  // namespace engine
