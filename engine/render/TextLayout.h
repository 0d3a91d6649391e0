#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/FontFace.h"
#include "engine/render/RichText.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextLayoutOptions {
    float scale = 1.0f;     // pixels per unit of the runs' sizes (the canvas scale)
    float maxWidth = 0.0f;  // pixels; text wraps at this width (0 or less: never)
    HorizontalAlign align = HorizontalAlign::Left;
    float lineSpacing = 1.0f;  // a multiple of the font's line height
    // The width-to-height ratio of an inline sprite, 0 or less when there is no such sprite.
    std::function<float(const std::string&)> spriteAspect;
};

// Rich-text runs broken into lines and placed, in pixels from the top-left of the text block.
// Lines break at '\n' and, when a width is set, between words (a word wider than the whole
// width is cut between letters); spaces where a line was wrapped are dropped. Lines are aligned
// within maxWidth (or within the widest line when there is no width).
class TextLayout {
public:
    struct Piece {
        float x = 0;         // left edge
        float baseline = 0;  // from the top of the block
        float width = 0;
        int pixelSize = 0;
        bool bold = false;
        Color color;
        std::string text;    // empty for a sprite
        std::string sprite;  // the inline sprite's name
        float spriteHeight = 0;
        int line = 0;
    };
    struct Line {
        float top = 0;
        float height = 0;
        float baseline = 0;
        float width = 0;
    };

    static TextLayout Build(FontFace& font, const std::vector<TextRun>& runs, const TextLayoutOptions& options);

    const std::vector<Piece>& pieces() const { return pieces_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The widest line's width and the block's height, in pixels.
    float width() const { return width_; }
    float height() const { return height_; }

    // The text pieces drawn into an image of the given size (sprites are left to the caller).
    Image Rasterize(FontFace& font, int imageWidth, int imageHeight) const;

private:
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    float width_ = 0;
    float height_ = 0;
};

}  // namespace engine
