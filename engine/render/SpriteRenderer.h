#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Color.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderable.h"

namespace engine {

// Draws one sprite at its transform, tinted by color and optionally mirrored.
class SpriteRenderer final : public Renderable {
public:
    static void Describe(engine::TypeBuilder<SpriteRenderer>& t);

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void Draw(DrawContext& ctx) override;
    // The sprite's box in the world (zero size at the position when there is no sprite).
    Rect worldBounds() const;
};

}  // namespace engine
