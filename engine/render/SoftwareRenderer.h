#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws frames into an image in memory, with no display: the path of screenshots and headless
// tests. Nearest-neighbour sampling, straight-alpha "over" blending onto an opaque target,
// vertex tint. Parallelogram quads of one colour (every sprite, glyph block and particle) take
// a fast span loop; any other quad (a tapered or two-coloured line) is drawn as two triangles
// with interpolated texture coordinates and colours. Edges are half-open, so quads that share
// an edge never draw a pixel twice.
class SoftwareRenderer final : public Renderer {
public:
    SoftwareRenderer(int width, int height);

    int width() const override { return target_.width; }
    int height() const override { return target_.height; }
    void Resize(int width, int height);
    void Render(const RenderFrame& frame) override;

    // The last frame drawn (row 0 is the top of the screen).
    const Image& image() const { return target_; }
    // The pixel at a screen position (origin bottom-left, y up), as every engine API counts.
    Pixel PixelAtScreen(int x, int y) const { return target_.at(x, target_.height - 1 - y); }

private:
    struct Clip {
        int x0, y0, x1, y1;  // raster rows from the top, half-open
    };
    void DrawParallelogram(const Image& tex, const DrawQuad& q, const Clip& clip);
    void DrawTriangle(const Image& tex, const DrawVertex* a, const DrawVertex* b, const DrawVertex* c,
                      const Clip& clip);

    Image target_;
    std::vector<int> columns_;  // texture column per pixel of an upright quad's span
};

}  // namespace engine
