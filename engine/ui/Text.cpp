#include "engine/ui/Text.h"

#include "engine/content/TypeBuilder.h"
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
        .Field("lineSpacing", &Text::lineSpacing).Range(0, 10)
        .Field("inlineSprites", &Text::inlineSprites);
}

namespace {
HorizontalAlign HAlign(TextAnchor a) {
    int i = static_cast<int>(a) % 3;
    return i == 0 ? HorizontalAlign::Left : (i == 1 ? HorizontalAlign::Center : HorizontalAlign::Right);
}
float VFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }  // 0 top, 0.5 middle, 1 bottom
float HFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
}  // namespace

const Sprite* Text::FindInlineSprite(const std::string& name) const {
    for (const auto& [n, s] : inlineSprites) {
        if (n == name) return s;
    }
    return nullptr;
}

std::vector<TextRun> Text::Runs() const {
    TextStyle base{color, fontSize, bold};
    if (richText) return ParseRichText(text, base);
    return {TextRun{text, base, {}}};
}

TextLayout Text::Layout(FontFace& font, float scale, float maxWidthPixels) const {
    TextLayoutOptions o;
    o.scale = scale;
    o.maxWidth = maxWidthPixels;
    o.align = HAlign(alignment);
    o.lineSpacing = lineSpacing;
    o.spriteAspect = [this](const std::string& name) {
        const Sprite* s = FindInlineSprite(name);
        return (s != nullptr && s->height > 0) ? static_cast<float>(s->width) / static_cast<float>(s->height) : 0.0f;
    };
    return TextLayout::Build(font, Runs(), o);
}

float Text::preferredWidth() const {
    if (!hasWorld()) return 0.0f;
    FontFace* font = world().GetSystem<RenderSystem>().font();
    return font ? Layout(*font, 1.0f, 0.0f).width() : 0.0f;
}

float Text::preferredHeight() const {
    if (!hasWorld()) return 0.0f;
    FontFace* font = world().GetSystem<RenderSystem>().font();
    if (font == nullptr) return 0.0f;
    auto* rt = GetComponent<RectTransform>();
    return PreferredHeightAt(rt != nullptr ? rt->size().x : 0.0f);
}

float Text::PreferredHeightAt(float width) const {
    if (!hasWorld()) return 0.0f;
    FontFace* font = world().GetSystem<RenderSystem>().font();
    if (font == nullptr) return 0.0f;
    Measured& m = *measured_;
    if (m.font != font || m.width != width || m.text != text || m.fontSize != fontSize || m.lineSpacing != lineSpacing ||
        m.bold != bold || m.wrap != wrap || m.richText != richText || m.sprites != inlineSprites.size()) {
        m = {text, fontSize, lineSpacing, width, Layout(*font, 1.0f, wrap ? width : 0.0f).height(), bold, wrap, richText,
             inlineSprites.size(), font};
    }
    return m.height;
}

void Text::Draw(UIDrawContext& ctx, const Rect& r) {
    FontFace* font = ctx.render.font();
    if (font == nullptr || text.empty()) return;
    Cache& c = *cache_;
    const int widthPx = wrap ? std::max(1, static_cast<int>(std::lround(r.width))) : 0;
    if (!c.image || c.text != text || c.fontSize != fontSize || c.lineSpacing != lineSpacing || c.scale != ctx.scale ||
        c.widthPx != widthPx || c.bold != bold || c.wrap != wrap || c.richText != richText ||
        c.alignment != alignment || !(c.color == color) || c.sprites != inlineSprites.size()) {
        c.text = text;
        c.fontSize = fontSize;
        c.lineSpacing = lineSpacing;
        c.scale = ctx.scale;
        c.widthPx = widthPx;
        c.bold = bold;
        c.wrap = wrap;
        c.richText = richText;
        c.alignment = alignment;
        c.color = color;
        c.sprites = inlineSprites.size();
        c.layout = Layout(*font, ctx.scale, static_cast<float>(widthPx));
        // A little room on the right for glyphs that lean past their advance.
        int w = (wrap ? widthPx : static_cast<int>(std::ceil(c.layout.width()))) + 2;
        int h = static_cast<int>(std::ceil(c.layout.height())) + 1;
        c.image = std::make_shared<const engine::Image>(c.layout.Rasterize(*font, w, h));
    }
    const float blockW = wrap ? static_cast<float>(widthPx) : c.layout.width();
    const float left = std::round(r.x + (r.width - blockW) * (wrap ? 0.0f : HFactor(alignment)));
    const float top = std::round(r.yMax() - (r.height - c.layout.height()) * VFactor(alignment));
    const Color tint = stateTint();
    const Rect imageRect{left, top - static_cast<float>(c.image->height), static_cast<float>(c.image->width),
                         static_cast<float>(c.image->height)};
    AddScreenQuad(ctx, c.image, imageRect, {0, 0}, {1, 1}, tint);
    for (const TextLayout::Piece& p : c.layout.pieces()) {
        if (p.sprite.empty()) continue;
        const Sprite* s = FindInlineSprite(p.sprite);
        if (s == nullptr) continue;
        float h = p.spriteHeight;
        Rect box{left + p.x, top - p.baseline - h * 0.2f, p.width, h};
        AddSpriteQuad(ctx, s, box, tint);
    }
}

}  // namespace engine::ui
