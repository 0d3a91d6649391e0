#pragma once

#include <array>

#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transient.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Simple stretches the whole picture over the rectangle; Sliced keeps the sprite's border
// (its corners and edges) at a fixed size and stretches only the middle, so one framed panel
// or button picture serves every size (nine-slice).
enum class ImageType { Simple, Sliced };
WIGHTMOOR_ENUM(ImageType, Simple, Sliced)

// One piece of a sliced picture: where it lands on screen (y up) and the part of the texture
// it shows (uvMin at the piece's top left, uvMax at its bottom right, as AddScreenQuad takes).
struct SlicePiece {
    Rect screen;
    Vector2 uvMin, uvMax;
};
struct SliceLayout {
    std::array<SlicePiece, 9> pieces{};
    int count = 0;
};

// Shows a sprite stretched over the element's rectangle (or, with preserveAspect, as large as
// fits with the sprite's proportions, centred), or sliced by its border (imageType Sliced: each
// border pixel borderScale canvas units; fillCenter false leaves the middle out, a bare frame).
// Without a sprite it fills the rectangle with its colour. A selectable may show another
// picture for its state in place of the sprite (overrideSprite, set at run time). It turns with its object's rotation about the screen axis, about the centre of
// the picture (layout and the pointer still see the unturned rectangle). flipX mirrors the
// picture left to right (a figure turned to face the other way).
class Image final : public Graphic {
public:
    static void Describe(engine::TypeBuilder<Image>& t);

    const Sprite* sprite = nullptr;
    bool preserveAspect = false;
    bool flipX = false;
    ImageType imageType = ImageType::Simple;
    float borderScale = 1.0f;
    bool fillCenter = true;

    // The picture drawn now: the override when one is set, else the sprite.
    const Sprite* shownSprite() const { return override_->sprite != nullptr ? override_->sprite : sprite; }
    void SetOverrideSprite(const Sprite* s) { override_->sprite = s; }

    void Draw(UIDrawContext& ctx, const Rect& screenRect) override;
    // Where the picture lands inside a rectangle.
    static Rect FitRect(const Rect& rect, const Sprite* sprite, bool preserveAspect);
    // The pieces of a sprite sliced over a screen rectangle, its border `borderPixels` screen
    // pixels per sprite pixel. Borders wider (taller) than the rectangle shrink in proportion, so
    // the two sides meet; pieces of no size are left out, and so is the middle without fillCenter.
    // flipX mirrors it left to right.
    static SliceLayout Slice(const Rect& screen, const Sprite& sprite, float borderPixels, bool fillCenter = true,
                             bool flipX = false);

private:
    struct Override {
        const Sprite* sprite = nullptr;
    };
    Transient<Override> override_;
};

// A quad over a screen rectangle showing part of a texture (shared by the widgets), turned
// anticlockwise by `degrees` about the rectangle's centre (or about `pivot`, for the pieces of
// one turned picture).
void AddScreenQuad(UIDrawContext& ctx, const std::shared_ptr<const engine::Image>& texture, const Rect& screen,
                   Vector2 uvMin, Vector2 uvMax, Color color, float degrees = 0.0f);
void AddScreenQuad(UIDrawContext& ctx, const std::shared_ptr<const engine::Image>& texture, const Rect& screen,
                   Vector2 uvMin, Vector2 uvMax, Color color, float degrees, Vector2 pivot);
// The same for a sprite (a null sprite: a plain rectangle of the colour).
void AddSpriteQuad(UIDrawContext& ctx, const Sprite* sprite, const Rect& screen, Color color, float degrees = 0.0f,
                   bool flipX = false);

}  // namespace engine::ui
