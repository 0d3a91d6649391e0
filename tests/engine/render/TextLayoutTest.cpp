#include <gtest/gtest.h>

#include "../../support/FakeFont.h"
#include "engine/render/TextLayout.h"

using engine::HorizontalAlign;
using engine::ParseRichText;
using engine::TextLayout;
using engine::TextLayoutOptions;
using engine::TextStyle;

namespace {

// Size 10: every character is 5 pixels wide, lines are 10 pixels apart.
TextLayout Lay(const char* text, float maxWidth = 0, HorizontalAlign align = HorizontalAlign::Left) {
    static testsupport::FakeFont font;
    TextLayoutOptions o;
    o.maxWidth = maxWidth;
    o.align = align;
    o.spriteAspect = [](const std::string& name) { return name == "wide" ? 2.0f : 0.0f; };
    return TextLayout::Build(font, ParseRichText(text, TextStyle{engine::Color::white(), 10, false}), o);
}

// The text of each line, pieces joined.
std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out(l.lines().size());
    for (const auto& p : l.pieces()) out[static_cast<size_t>(p.line)] += p.sprite.empty() ? p.text : "[" + p.sprite + "]";
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

}  // namespace

TEST(TextLayout, BreaksLines) {
    const std::vector<WrapCase> cases = {
        {"no width: one line", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"wraps between words", "aaa bbb ccc", 40, {"aaa bbb", "ccc"}},
        {"a word that just fits stays", "aaa bbb", 35, {"aaa bbb"}},
        {"spaces at a wrap vanish", "aaa     bbb", 20, {"aaa", "bbb"}},
        {"newlines break, an empty line stays", "a\n\nb", 0, {"a", "", "b"}},
        {"a word longer than the width is cut", "abcdefghij", 25, {"abcde", "fghij"}},
        {"styles keep their words together", "aa <color=red>bb</color> cc", 30, {"aa bb", "cc"}},
        {"a sprite is a word", "aa<sprite=wide>b", 0, {"aa[wide]b"}},
        {"an unknown sprite takes no room", "a<sprite=none>b", 0, {"ab"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(Lines(Lay(c.text, c.width)), c.lines) << c.name;
    }
}

TEST(TextLayout, MeasuresAndAligns) {
    TextLayout l = Lay("ab\nabcd");
    EXPECT_FLOAT_EQ(l.width(), 20);   // the widest line
    EXPECT_FLOAT_EQ(l.height(), 20);  // two lines of 10
    // Without a width, lines align within the widest one.
    TextLayout centred = Lay("ab\nabcd", 0, HorizontalAlign::Center);
    EXPECT_FLOAT_EQ(centred.pieces()[0].x, 5);
    struct AlignCase {
        HorizontalAlign align;
        float x;
    };
    for (AlignCase c : {AlignCase{HorizontalAlign::Left, 0}, AlignCase{HorizontalAlign::Center, 15}, AlignCase{HorizontalAlign::Right, 30}}) {
        EXPECT_FLOAT_EQ(Lay("ab", 40, c.align).pieces()[0].x, c.x) << static_cast<int>(c.align);
    }
    // A bigger run makes its line taller and moves the baseline down.
    TextLayout mixed = Lay("a<size=20>B</size>");
    EXPECT_FLOAT_EQ(mixed.lines()[0].height, 20);
    EXPECT_FLOAT_EQ(mixed.pieces()[0].baseline, 16);
    // A sprite is as tall as the line's ascent and descent, as wide as its aspect says.
    TextLayout sprite = Lay("<sprite=wide>");
    ASSERT_EQ(sprite.pieces().size(), 1u);
    EXPECT_FLOAT_EQ(sprite.pieces()[0].width, 20);
    EXPECT_FLOAT_EQ(sprite.pieces()[0].spriteHeight, 10);
}

TEST(TextLayout, RasterisesRunsInTheirColours) {
    testsupport::FakeFont font;
    auto runs = ParseRichText("a<color=red>b</color>", TextStyle{engine::Color::white(), 10, false});
    TextLayout l = TextLayout::Build(font, runs, {});
    engine::Image img = l.Rasterize(font, 12, 10);
    EXPECT_EQ(img.at(2, 5), (engine::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(img.at(7, 5), (engine::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(img.at(11, 5).a, 0);
}

namespace {

// The fake font with a pixel of room between letters: a stretch measured whole is wider than
// its words measured one by one, as real fonts are at small sizes.
class TrackedFont final : public engine::FontFace {
public:
    engine::FontMetrics Metrics(int px, bool bold) override { return plain_.Metrics(px, bold); }
    int MeasureWidth(std::string_view t, int px, bool bold) override {
        const int n = testsupport::FakeFont::Chars(t);
        return plain_.MeasureWidth(t, px, bold) + (n > 1 ? n - 1 : 0);
    }
    engine::CoverageBitmap Rasterize(std::string_view t, int px, bool bold) override { return plain_.Rasterize(t, px, bold); }

private:
    testsupport::FakeFont plain_;
};

}  // namespace

TEST(TextLayout, AWrappedLineIsNoWiderThanTheWidthAsItIsDrawn) {
    TrackedFont font;
    TextLayoutOptions o;
    o.maxWidth = 40;
    // "aaa bbb" drawn in one go is 41 wide, though its words and space add up to 39.
    const TextLayout l = TextLayout::Build(font, ParseRichText("aaa bbb ccc", TextStyle{engine::Color::white(), 10, false}), o);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    for (const auto& line : l.lines()) EXPECT_LE(line.width, o.maxWidth);
    o.maxWidth = 41;
    EXPECT_EQ(Lines(TextLayout::Build(font, ParseRichText("aaa bbb ccc", TextStyle{engine::Color::white(), 10, false}), o)),
              (std::vector<std::string>{"aaa bbb", "ccc"}));
}
