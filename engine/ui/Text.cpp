/*
 * Measures a text, fits it to its box and draws it as one cached picture, with a separate quad for
 * each inline sprite. Measuring and drawing share Layout, which turns the string into styled runs
 * and hands them to TextLayout::Build. The fit is a factor of at most 1 that multiplies the
 * layout's scale; CachedFit keeps the last one, and a size group can lower it further. The group's
 * factor comes from outside through SetGroupFit, so it has to be set before Draw for the members
 * to match. The measuring methods work in canvas units, while Draw works in screen pixels.
 */
#include "engine/ui/Text.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void InlineSprite::Describe(TypeBuilder<InlineSprite>& t) {
    t.Field("name", &InlineSprite::name).Field("sprite", &InlineSprite::sprite);
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize).Range(1, 512)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Field("sizeGroup", &Text::sizeGroup)
        .Field("lineSpacing", &Text::lineSpacing).Range(0, 10)
        .Field("inlineSprites", &Text::inlineSprites);
}

namespace {
// The anchors run left, center, right in rows of three, so the remainder is the column:
// LowerCenter is 7, and 7 % 3 = 1 gives Center. Reordering TextAnchor would break this and both
// factors below.
HorizontalAlign HAlign(TextAnchor a) {
    int i = static_cast<int>(a) % 3;
    return i == 0 ? HorizontalAlign::Left : (i == 1 ? HorizontalAlign::Center : HorizontalAlign::Right);
}
// The integer division picks the row before the multiplication: MiddleRight is 5, 5 / 3 = 1, which
// gives 0.5.
float VFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }  // 0 top, 0.5 middle, 1 bottom
float HFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
}  // namespace

// The first of several equal names wins. Null means either an unknown name or an entry whose
// sprite is not set.
const Sprite* Text::FindInlineSprite(const std::string& name) const {
    for (const auto& [n, s] : inlineSprites) {
        if (n == name) return s;
    }
    return nullptr;
}

std::vector<TextRun> Text::Runs() const {
    TextStyle base{color, fontSize, bold};
    // With rich text off the whole string is one run, so tags show as they are written.
    if (richText) return ParseRichText(text, base);
    return {TextRun{text, base, {}}};
}

// The width limit is in the units that scale produces: pixels when Draw includes the canvas scale,
// canvas units when only a fit factor is passed. Callers pass 0 for text that must not wrap.
TextLayout Text::Layout(FontFace& font, float scale, float maxWidthPixels) const {
    TextLayoutOptions o;
    o.scale = scale;
    o.maxWidth = maxWidthPixels;
    o.align = HAlign(alignment);
    o.lineSpacing = lineSpacing;
    o.spriteAspect = [this](const std::string& name) {
        const Sprite* s = FindInlineSprite(name);
        // A sprite of 64 by 32 gives an aspect of 2. An unknown name or a height of 0 gives 0,
        // which also avoids dividing by zero.
        return (s != nullptr && s->height > 0) ? static_cast<float>(s->width) / static_cast<float>(s->height) : 0.0f;
    };
    return TextLayout::Build(font, Runs(), o);
}

// Finds the factor by trial: cap it so the longest word fits, guess from the full-size layout,
// then step down. An unwrapped text of 200 by 20 in a box of 100 by 20 starts at 0.5. Each trial
// is a full layout, which is why callers go through CachedFit.
float Text::FitFactor(FontFace& font, Vector2 box) const {
    if (!shrinkToFit || text.empty() || box.x <= 0 || box.y <= 0) return 1.0f;
    const float wrapWidth = wrap ? box.x : 0.0f;
    auto fits = [&](float f) {
        TextLayout l = Layout(font, f, wrapWidth);
        // Half a unit of slack keeps a text that is a hair over its box from being shrunk.
        return l.width() <= box.x + 0.5f && l.height() <= box.y + 0.5f;
    };
    // A wrapped text must not be cut inside a word: its longest word fits across.
    float limit = 1.0f;
    if (wrap) {
        float longest = 0.0f;
        std::string plain;  // the text without its tags
        for (size_t i = 0; i < text.size(); ++i) {
            // A tag takes no width of its own, so the scan jumps to its closing bracket. A '<'
            // with no '>' after it counts as ordinary text.
            if (richText && text[i] == '<') {
                const size_t close = text.find('>', i);
                if (close != std::string::npos) {
                    i = close;
                    continue;
                }
            }
            plain += text[i];
        }
        size_t start = 0;
        while (start < plain.size()) {
            size_t end = plain.find_first_of(" \n\t", start);
            if (end == std::string::npos) end = plain.size();
            if (end > start) {
                TextLayoutOptions o;
                TextStyle style{color, fontSize, bold};
                longest = std::max(longest, TextLayout::Build(font, {TextRun{plain.substr(start, end - start), style, {}}}, o).width());
            }
            start = end + 1;
        }
        // A word 150 wide in a box 100 wide caps the factor at about 0.67, even when the height
        // has room to spare.
        if (longest > box.x) limit = box.x / longest;
    }
    // A limit below 1 rules out full size without a trial, since a wrapped layout could measure as
    // fitting with a word cut in two.
    if (limit >= 1.0f && fits(1.0f)) return 1.0f;
    // A first guess from the size at full size, then smaller steps until it fits (a wrapped text
    // takes fewer lines as it shrinks, so the guess is often enough).
    TextLayout whole = Layout(font, 1.0f, wrapWidth);
    float f = std::min({limit, box.x / std::max(whole.width(), 1.0f), box.y / std::max(whole.height(), 1.0f)});
    // For wrapped text the height ratio errs on the small side, because shrinking also removes
    // lines. The start is therefore held at 0.1 or more unless the longest word asks for less.
    if (wrap) f = std::max(f, std::min(limit, 0.1f));
    // The count bounds the cost: twelve steps of 0.92 end at about 0.37 of the first guess.
    for (int i = 0; i < 12 && !fits(f); ++i) f *= 0.92f;
    return std::clamp(f, 0.05f, 1.0f);
}

float Text::CachedFit(FontFace& font, Vector2 box) const {
    Cache& c = *cache_;
    const Cache::FitKey key{text, fontSize, box.x, box.y, bold, wrap};
    // Only one key is kept, so asking in turn for two different boxes works the fit out every
    // time.
    if (!(c.fitKey == key)) {
        c.fitKey = key;
        c.fit = FitFactor(font, box);
    }
    return c.fit;
}

float Text::OwnFitFactor() const {
    if (!hasWorld() || !shrinkToFit) return 1.0f;
    FontFace* font = world().GetSystem<RenderSystem>().font();
    auto* rt = GetComponent<RectTransform>();
    return font != nullptr && rt != nullptr ? CachedFit(*font, rt->size()) : 1.0f;
}

float Text::fitFactor() const {
    const float own = OwnFitFactor();
    // The group can only lower the text's own factor: 0.9 in a group at 0.7 gives 0.7. Before the
    // group is set, GroupFit gives 1 and the own factor stands.
    return shrinkToFit && !sizeGroup.empty() ? std::min(own, GroupFit()) : own;
}

float Text::preferredWidth() const {
    if (!hasWorld()) return 0.0f;
    FontFace* font = world().GetSystem<RenderSystem>().font();
    return font ? Layout(*font, fitFactor(), 0.0f).width() : 0.0f;
}

float Text::preferredHeight() const {
    if (!hasWorld()) return 0.0f;
    FontFace* font = world().GetSystem<RenderSystem>().font();
    if (font == nullptr) return 0.0f;
    auto* rt = GetComponent<RectTransform>();
    const float width = rt != nullptr ? rt->size().x : 0.0f;
    if (shrinkToFit) return Layout(*font, fitFactor(), wrap ? width : 0.0f).height();
    return PreferredHeightAt(width);
}

float Text::PreferredHeightAt(float width) const {
    if (!hasWorld()) return 0.0f;
    FontFace* font = world().GetSystem<RenderSystem>().font();
    if (font == nullptr) return 0.0f;
    Measured& m = *measured_;
    // The remembered font starts as null and a null font has already returned, so the first call
    // always measures.
    if (m.font != font || m.width != width || m.text != text || m.fontSize != fontSize || m.lineSpacing != lineSpacing ||
        m.bold != bold || m.wrap != wrap || m.richText != richText || m.sprites != inlineSprites.size()) {
        // These values follow the order of Measured's fields, so a field moved or added there must
        // be matched here.
        m = {text, fontSize, lineSpacing, width, Layout(*font, 1.0f, wrap ? width : 0.0f).height(), bold, wrap, richText,
             inlineSprites.size(), font};
    }
    return m.height;
}

void Text::Draw(UIDrawContext& ctx, const Rect& r) {
    FontFace* font = ctx.render.font();
    if (font == nullptr || text.empty()) return;
    Cache& c = *cache_;
    // The width is at least 1 because 0 means no wrapping. Unwrapped text keeps 0 here, so a
    // change of the box's width alone does not redraw it.
    const int widthPx = wrap ? std::max(1, static_cast<int>(std::lround(r.width))) : 0;
    // The box in canvas units, for the fit.
    float fit = 1.0f;
    if (shrinkToFit && ctx.scale > 0) {
        fit = CachedFit(*font, {r.width / ctx.scale, r.height / ctx.scale});
        if (!sizeGroup.empty()) fit = std::min(fit, GroupFit());
    }
    // A new setting that affects the picture has to be added both to this test and to the copies
    // below.
    if (!c.image || c.text != text || c.fontSize != fontSize || c.lineSpacing != lineSpacing || c.scale != ctx.scale ||
        c.drawnFit != fit ||
        c.widthPx != widthPx || c.bold != bold || c.wrap != wrap || c.richText != richText ||
        c.alignment != alignment || !(c.color == color) || c.sprites != inlineSprites.size()) {
        c.text = text;
        c.fontSize = fontSize;
        c.lineSpacing = lineSpacing;
        c.scale = ctx.scale;
        c.drawnFit = fit;
        c.widthPx = widthPx;
        c.bold = bold;
        c.wrap = wrap;
        c.richText = richText;
        c.alignment = alignment;
        c.color = color;
        c.sprites = inlineSprites.size();
        c.layout = Layout(*font, ctx.scale * fit, static_cast<float>(widthPx));
        // A little room on the right for glyphs that lean past their advance.
        int w = (wrap ? widthPx : static_cast<int>(std::ceil(c.layout.width()))) + 2;
        int h = static_cast<int>(std::ceil(c.layout.height())) + 1;
        c.image = std::make_shared<const engine::Image>(c.layout.Rasterize(*font, w, h));
    }
    const float blockW = wrap ? static_cast<float>(widthPx) : c.layout.width();
    // Wrapped text is aligned inside the picture by the layout, so the picture itself starts at
    // the box's left edge. Only unwrapped text is shifted here.
    const float left = std::round(r.x + (r.width - blockW) * (wrap ? 0.0f : HFactor(alignment)));
    // The y axis points up, so the text hangs down from top: 40 of text in a box 100 high, with a
    // factor of 0.5, starts 30 below the box's upper edge.
    const float top = std::round(r.yMax() - (r.height - c.layout.height()) * VFactor(alignment));
    // The tint goes on the quads and not into the picture, so a change of state needs no redraw.
    const Color tint = stateTint();
    const Rect imageRect{left, top - static_cast<float>(c.image->height), static_cast<float>(c.image->width),
                         static_cast<float>(c.image->height)};
    AddScreenQuad(ctx, c.image, imageRect, {0, 0}, {1, 1}, tint);
    for (const TextLayout::Piece& p : c.layout.pieces()) {
        if (p.sprite.empty()) continue;
        const Sprite* s = FindInlineSprite(p.sprite);
        if (s == nullptr) continue;
        float h = p.spriteHeight;
        // The sprite reaches a fifth of its height below the baseline: with a baseline of 30 and a
        // height of 20, its lower edge is at top - 34.
        Rect box{left + p.x, top - p.baseline - h * 0.2f, p.width, h};
        AddSpriteQuad(ctx, s, box, tint);
    }
}

}  // namespace engine::ui
