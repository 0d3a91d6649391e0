/*
 * Draws the shipped unit counter bar with the software renderer and checks the pixels of its two
 * numbers. BarOnScreen builds the world, sets both counts through the counter's own methods, runs
 * a frame and then finds the ink of a text by its colour. The test compares that ink with the
 * text's layout box and the box with the bar and the portraits. A frame has to run between a
 * change of count and a measurement, because both the rectangles and the pixels come from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ui/UI_UnitCounter.h"
#include "tests/support/ShippedContent.h"

namespace {

using engine::Rect;

// Each channel may differ by up to 40, which takes in slightly blended pixels but not faint glyph
// edges. Alpha is not compared.
bool Near(engine::Pixel p, engine::Color c) {
    const engine::Pixel w = engine::Pixel::FromColor(c);
    return std::abs(p.r - w.r) <= 40 && std::abs(p.g - w.g) <= 40 && std::abs(p.b - w.b) <= 40;
}

// Shared edges count as inside, so ink may reach right up to the border of its box.
bool Inside(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// The comparisons are strict, so boxes that merely touch along an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The balance-of-power bar as the shipped content builds it, drawn in software at the phone's
// portrait size with the game's font.
struct BarOnScreen {
    // Members are destroyed in reverse order, so the world outlives the renderer and the font
    // although it was given raw pointers to both.
    engine::World world{engine::WorldOptions{.logEcho = false}};
    engine::SoftwareRenderer screen;
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenDefault();
    game::UI_UnitCounter* counter = nullptr;

    BarOnScreen(int width, int height) : screen(width, height) {
        // The renderer, the font and the project settings are in place before the bar is
        // instantiated, so its first frame is already drawn with them.
        auto& rs = world.GetSystem<engine::RenderSystem>();
        rs.SetRenderer(&screen);
        rs.SetFont(font.get());
        world.GetSystem<engine::ui::UISystem>();
        const engine::AssetDatabase& db = testsupport::ShippedContent();
        db.settings().ApplyTo(world);
        engine::GameObject* bar = world.scene().Instantiate(*db.FindTemplate("templates/ui/balance_of_power"));
        counter = bar->GetComponentInChildren<game::UI_UnitCounter>();
    }
    // Clears the scene while the font and the renderer still exist, since the body of a destructor
    // runs before the members are destroyed.
    ~BarOnScreen() { world.ResetScene(); }

    // Sets each count one short and lets the counter take the last step, so the text is written by
    // the same code as in play: for 7 it stores 6 and increases once. The frame then lays out and
    // draws the result.
    void Show(int32_t enemies, int32_t minions) {
        counter->npcCount = enemies - 1;
        counter->minionCount = minions - 1;
        counter->IncreaseNPCCounter(nullptr);
        counter->IncreaseMinionCounter(nullptr);
        world.Frame(1.0 / 60.0);
    }
    static Rect ScreenRectOf(engine::Component* c) {
        return c->GetComponent<engine::ui::RectTransform>()->screenRect();
    }
    // The bounds of the pixels of the text's colour in the panel, off the bar (its own green is
    // the player's) and the portraits; empty when there are none.
    Rect Ink(const engine::ui::Text& text) const {
        // The search covers the text's whole parent panel rather than its own box; digits that
        // spill out of the box could not be noticed otherwise.
        const Rect panel = ScreenRectOf(text.transform()->parent()->gameObject()->GetComponent<engine::ui::RectTransform>());
        const Rect off[] = {ScreenRectOf(counter->balanceOfPowerBar.get()), ScreenRectOf(counter->enemyIcon.get()),
                            ScreenRectOf(counter->playerIcon.get())};
        // Pixels are tested at their centre, hence the 0.5 added by the caller.
        auto isOff = [&](float x, float y) {
            return std::any_of(std::begin(off), std::end(off), [&](const Rect& r) { return r.Contains({x, y}); });
        };
        // The minimums start above any pixel position and the maximums at -1, so an x1 that is
        // still negative at the end means that nothing matched.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        for (int y = static_cast<int>(panel.y); y < static_cast<int>(panel.yMax()); ++y) {
            for (int x = static_cast<int>(panel.x); x < static_cast<int>(panel.xMax()); ++x) {
                if (isOff(x + 0.5f, y + 0.5f) || !Near(screen.PixelAtScreen(x, y), text.color)) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return {};
        // The upper edges are exclusive: a single pixel at x = 10 gives 10 to 11, a width of 1.
        return Rect::MinMax({static_cast<float>(x0), static_cast<float>(y0)}, {x1 + 1.0f, y1 + 1.0f});
    }
};

TEST(UnitCounterOnScreen, CountsUpToSixDigitsShowWholeOnOneLineInTheirBoxes) {
    // The game's view, and the smallest a phone's letterbox makes of it.
    for (int width : {540, 270}) {
        BarOnScreen s(width, 2 * width);
        ASSERT_NE(s.font, nullptr);
        ASSERT_NE(s.counter, nullptr);
        // Font sizes and preferred widths are in canvas units and the ink is in pixels. At 540
        // wide the factor is 0.5, at 270 it is 0.25.
        const float scale = static_cast<float>(width) / 1080.0f;  // the canvas fits its reference width to the view
        for (int32_t n : {7, 2469, 88888, 999999}) {
            s.Show(n, n);
            for (engine::ui::Text* text : {s.counter->enemyCounter.get(), s.counter->minionCounter.get()}) {
                const std::string shown = std::to_string(n);
                // The pixels are worth measuring only if the text is the expected number, so a
                // mismatch ends the test here.
                ASSERT_EQ(text->text, shown);
                const Rect box = BarOnScreen::ScreenRectOf(text);
                const Rect ink = s.Ink(*text);
                SCOPED_TRACE(shown + " in " + text->gameObject()->name() + " at " + std::to_string(width) + " wide");
                EXPECT_TRUE(Inside(box, ink)) << "ink " << ink.x << ".." << ink.xMax() << " box " << box.x << ".." << box.xMax();
                // One line: no digit wrapped under the others, and every digit there.
                EXPECT_LE(ink.height, text->fontSize * scale) << ink.height;
                // Ink is narrower than the preferred width because spacing and faint edges are not
                // counted, hence the factor of 0.7. Empty ink has width 0 and fails here.
                EXPECT_GE(ink.width, 0.7f * text->preferredWidth() * scale) << ink.width;
                EXPECT_FALSE(Overlap(box, BarOnScreen::ScreenRectOf(s.counter->balanceOfPowerBar.get())));
                EXPECT_FALSE(Overlap(box, BarOnScreen::ScreenRectOf(s.counter->enemyIcon.get())));
                EXPECT_FALSE(Overlap(box, BarOnScreen::ScreenRectOf(s.counter->playerIcon.get())));
            }
        }
    }
}

}  // namespace
