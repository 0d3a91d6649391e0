/*
 * Checks where Text puts its glyphs by drawing them for real and measuring the pixels. TextFixture
 * swaps a software renderer and a fixed-width font into the render system, so a frame leaves an
 * image that Ink can scan. A test makes a label, runs a frame and compares the covered box with
 * one worked out by hand from 10 pixels a character and 20 a line.
 */
#include <gtest/gtest.h>

#include "../../support/FakeFont.h"
#include "UIFixture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Text.h"

using engine::Rect;
using engine::ui::TextAnchor;

namespace {

// Text drawn with the stand-in font on a 1080x1920 screen; finds the box its ink covers.
struct TextFixture : UIFixture {
    testsupport::FakeFont font;
    engine::SoftwareRenderer screen{1080, 1920};
    // The render system is handed the addresses of members, so the fixture must not move while
    // frames run.
    TextFixture() {
        auto& rs = world.GetSystem<engine::RenderSystem>();
        rs.SetRenderer(&screen);
        rs.SetFont(&font);
    }
    engine::ui::Text* Label(const char* text, Rect r, TextAnchor a) {
        auto* t = Node("Text", r)->AddComponent<engine::ui::Text>();
        t->text = text;
        t->fontSize = 20;  // 10 pixels a character, 20 a line
        t->alignment = a;
        return t;
    }
    Rect Ink() {
        // The box starts inside out, so the first ink pixel sets all four sides. The upper bounds
        // are exclusive: ink in columns 100 to 139 gives 140 - 100 = 40. If x1 is still -1,
        // nothing was drawn and the result is an empty Rect.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        for (int y = 0; y < 1920; ++y) {
            for (int x = 0; x < 1080; ++x) {
                if (screen.PixelAtScreen(x, y).r > 128) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1);
                    y1 = std::max(y1, y + 1);
                }
            }
        }
        return x1 < 0 ? Rect{} : Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                     static_cast<float>(y1 - y0)};
    }
};

}  // namespace

TEST(TextWidget, LandsWhereItsAlignmentSays) {
    struct Case {
        TextAnchor align;
        Rect ink;
    };
    // "abcd" is 40 x 20 pixels; the box is 200 x 100 at (100, 100).
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, {100, 180, 40, 20}},
        {TextAnchor::MiddleCenter, {180, 140, 40, 20}},
        {TextAnchor::LowerRight, {260, 100, 40, 20}},
    };
    // The box ends at x 300 and y 200, with y pointing up. The upper left text therefore starts at
    // y 200 - 20 = 180, the centred one at x 100 + (200 - 40) / 2 = 180, and the lower right one
    // at x 300 - 40 = 260.
    for (const Case& c : cases) {
        TextFixture f;
        f.Label("abcd", {100, 100, 200, 100}, c.align);
        f.Frame();
        Rect ink = f.Ink();
        EXPECT_EQ(ink, c.ink) << static_cast<int>(c.align) << ": " << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
    }
}

TEST(TextWidget, WrapsAtItsWidthAndReportsItsPreferredSize) {
    TextFixture f;
    auto* t = f.Label("aaaa bbbb cccc", {100, 100, 95, 200}, TextAnchor::UpperLeft);
    f.Frame();
    EXPECT_EQ(f.Ink(), (Rect{100, 260, 90, 40}));  // "aaaa bbbb" (90 wide) fits, "cccc" wraps
    // The preferred width is that of the unwrapped line, 14 characters of 10, while the preferred
    // height counts the two lines it wraps to at the current width.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 140);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 40);
    t->wrap = false;
    f.Frame();
    // Unwrapped, the line runs past the box's 95 units without being cut, and one line below the
    // top edge at 300 starts at 280.
    EXPECT_EQ(f.Ink(), (Rect{100, 280, 140, 20}));
}
