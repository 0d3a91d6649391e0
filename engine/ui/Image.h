#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Shows a sprite stretched over the element's rectangle (or, with preserveAspect, as large as
// fits with the sprite's proportions, centred). Without a sprite it fills the rectangle with
// its colour. It turns with its object's rotation about the screen axis, about the centre of
// the picture (layout and the pointer still see the unturned rectangle).
class Image final : public Graphic {
public:
    static void Describe(engine::TypeBuilder<Image>& t);

    const Sprite* sprite = nullptr;
    bool preserveAspect = false;

    void Draw(UIDrawContext& ctx, const Rect& screenRect) override;
    // Where the picture lands inside a rectangle.
    static Rect FitRect(const Rect& rect, const Sprite* sprite, bool preserveAspect);
};

// A quad over a screen rectangle showing part of a texture (shared by the widgets), turned
// anticlockwise by `degrees` about the rectangle's centre.
void AddScreenQuad(UIDrawContext& ctx, const std::shared_ptr<const engine::Image>& texture, const Rect& screen,
                   Vector2 uvMin, Vector2 uvMax, Color color, float degrees = 0.0f);
// The same for a sprite (a null sprite: a plain rectangle of the colour).
void AddSpriteQuad(UIDrawContext& ctx, const Sprite* sprite, const Rect& screen, Color color, float degrees = 0.0f);

}  // namespace engine::ui
