#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"
#include "engine/core/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
WIGHTMOOR_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight)

// A picture a text shows in its line where it says <sprite=name>.
struct InlineSprite {
    std::string name;
    const Sprite* sprite = nullptr;
    static void Describe(engine::TypeBuilder<InlineSprite>& t);
};

// Text in the element's rectangle, in the world's font: rich-text tags (see ParseRichText),
// wrapping at the rectangle's width, alignment on both axes, and sprites inline by name
// (<sprite=skull> shows inlineSprites' "skull"). fontSize is in canvas units. The text is drawn
// once into a picture at the screen's pixel size and redrawn only when something it depends
// on changes. Labels let the pointer through by default (raycastTarget off), so a touch on a
// label reaches the button or board beneath it.
class Text final : public Graphic {
public:
    static void Describe(engine::TypeBuilder<Text>& t);

    std::string text;
    float fontSize = 36.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    // When the text would spill out of its box (a larger interface scale, a longer word), it is
    // drawn smaller, just enough to fit; never larger than fontSize.
    bool shrinkToFit = false;
    // Texts of one canvas that name the same size group and shrink to fit are all drawn at the
    // size the one that has to shrink most needs (a row of names at one size); empty: none.
    std::string sizeGroup;
    float lineSpacing = 1.0f;
    std::vector<InlineSprite> inlineSprites;

    Text() { raycastTarget = false; }

    void Draw(UIDrawContext& ctx, const Rect& screenRect) override;

    // The width of the longest line with no wrapping, and the height when wrapped at the
    // element's current width; in canvas units (0 without a font).
    // With shrinkToFit, the sizes the text is drawn at.
    float preferredWidth() const;
    float preferredHeight() const;
    // How much smaller than fontSize the text is drawn to fit its box (1: not at all).
    float fitFactor() const;
    // The height when wrapped at the given width (canvas units).
    float PreferredHeightAt(float width) const;

    // The text's own fit at its element's size, ignoring its size group (canvas units).
    float OwnFitFactor() const;
    // Set by the interface's layout: how small the text's size group is drawn (1: not shrunk).
    void SetGroupFit(float fit) { *groupFit_ = fit; }

    const Sprite* FindInlineSprite(const std::string& name) const;
    // The runs the text parses into with this component's style.
    std::vector<TextRun> Runs() const;

private:
    TextLayout Layout(FontFace& font, float scale, float maxWidthPixels) const;
    float FitFactor(FontFace& font, Vector2 box) const;
    struct Cache {
        std::string text;
        float fontSize = 0, lineSpacing = 0, scale = 0, drawnFit = 1, fit = 1;
        // What the fit was last worked out for (it costs a few layouts).
        struct FitKey {
            std::string text;
            float fontSize = 0, width = -1, height = -1;
            bool bold = false, wrap = false;
            bool operator==(const FitKey&) const = default;
        } fitKey;
        int widthPx = -1;
        bool bold = false, wrap = false, richText = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Color color;
        size_t sprites = 0;
        TextLayout layout;
        std::shared_ptr<const engine::Image> image;
    };
    mutable Transient<Cache> cache_;
    Transient<float> groupFit_;  // 0 until the layout has set it
    float GroupFit() const { return *groupFit_ > 0.0f ? *groupFit_ : 1.0f; }
    float CachedFit(FontFace& font, Vector2 box) const;
    // The last height asked for at a width (a paragraph that sizes itself asks every layout).
    struct Measured {
        std::string text;
        float fontSize = 0, lineSpacing = 0, width = -1, height = 0;
        bool bold = false, wrap = false, richText = false;
        size_t sprites = 0;
        const void* font = nullptr;
    };
    mutable Transient<Measured> measured_;
};

}  // namespace engine::ui
