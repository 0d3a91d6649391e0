#pragma once

// A font for layout tests: every character is half the pixel size wide, ascent 0.8 and descent
// 0.2 of the size, line height the size; glyphs rasterise as solid boxes.
#include <cmath>
#include <string_view>

#include "engine/render/FontFace.h"

namespace testsupport {

class FakeFont final : public engine::FontFace {
public:
    static int Chars(std::string_view s) {
        int n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    }
    engine::FontMetrics Metrics(int px, bool) override {
        int a = static_cast<int>(std::lround(px * 0.8)), d = px - a;
        return {a, d, px};
    }
    int MeasureWidth(std::string_view t, int px, bool) override { return Chars(t) * px / 2; }
    engine::CoverageBitmap Rasterize(std::string_view t, int px, bool bold) override {
        engine::CoverageBitmap b;
        b.width = MeasureWidth(t, px, bold);
        b.height = px;
        b.ascent = Metrics(px, bold).ascent;
        b.alpha.assign(static_cast<size_t>(b.width) * b.height, 0);
        int x = 0;
        for (unsigned char c : t) {
            if ((c & 0xC0) == 0x80) continue;
            if (c != ' ') {
                for (int y = 0; y < b.height; ++y) {
                    for (int i = 0; i < px / 2; ++i) b.alpha[static_cast<size_t>(y) * b.width + x + i] = 255;
                }
            }
            x += px / 2;
        }
        return b;
    }
};

}  // namespace testsupport
