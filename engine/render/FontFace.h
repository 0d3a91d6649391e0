#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Line measures of a font at one pixel size.
struct FontMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below the baseline (positive)
    int lineSkip = 0;  // distance between the baselines of two lines
};

// A run of text rasterised as coverage: one byte per pixel, rows from the top, the baseline
// `ascent` rows down.
struct CoverageBitmap {
    int width = 0;
    int height = 0;
    int ascent = 0;
    std::vector<uint8_t> alpha;
};

// A typeface the text layout measures and draws with (SDL_ttf in the game, a fixed-width
// stand-in in tests). Sizes are pixels; text is UTF-8.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual FontMetrics Metrics(int pixelSize, bool bold) = 0;
    // The advance width of the text on one line.
    virtual int MeasureWidth(std::string_view text, int pixelSize, bool bold) = 0;
    virtual CoverageBitmap Rasterize(std::string_view text, int pixelSize, bool bold) = 0;
};

}  // namespace engine
