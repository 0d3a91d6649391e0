#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Color.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderable.h"

namespace engine {

// Shows a sprite's shape: every pixel the sprite covers, filled with one colour (a petrified
// statue keeps the outline of the unit it was; a circle's particles take a mark's outline).
class SpriteMask final : public Renderable {
public:
    static void Describe(engine::TypeBuilder<SpriteMask>& t);

    const Sprite* sprite = nullptr;
    Color color = Color::FromBytes(0x8A, 0x8C, 0x96);
    bool flipX = false;
    bool flipY = false;

    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
