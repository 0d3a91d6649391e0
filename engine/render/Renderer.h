#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Vector2.h"

namespace engine {

// A whole-pixel rectangle on the screen (origin bottom-left, y up, like every screen
// position in the engine).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    ScreenRect Intersect(const ScreenRect& o) const;
};

// One corner of a quad: where it lands on the screen (pixels, origin bottom-left, y up), which
// point of the texture it shows (0..1 across the image, v = 0 at the image's top row) and the
// colour the texture is multiplied by.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Pixel color{255, 255, 255, 255};
};

// A textured quad, corners in order round the edge (0-1-2-3). Sprites give parallelograms;
// lines may give trapezoids. Drawn as the triangles 0-1-2 and 0-2-3.
struct DrawQuad {
    DrawVertex v[4];
};

// A run of quads that share a texture and a clip rectangle: one draw call for a GPU backend.
struct DrawBatch {
    std::shared_ptr<const Image> texture;
    uint32_t first = 0;
    uint32_t count = 0;
    std::optional<ScreenRect> clip;
};

// Everything one frame shows, in drawing order (later quads cover earlier ones).
struct RenderFrame {
    int width = 0;
    int height = 0;
    Pixel clearColor{0, 0, 0, 255};
    std::vector<DrawQuad> quads;
    std::vector<DrawBatch> batches;
};

// A drawing backend: the SDL window, the software image for screenshots, or nothing.
// The render system builds a RenderFrame each frame and hands it over; the backend draws it
// exactly as given (nearest-neighbour sampling, straight-alpha blending, vertex tint).
class Renderer {
public:
    virtual ~Renderer() = default;
    // False for a backend that shows nothing: the render system then skips building frames.
    virtual bool drawsPixels() const { return true; }
    // The size in pixels the backend wants to draw at (the game's view of the window).
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Render(const RenderFrame& frame) = 0;
};

// The backend of headless runs without screenshots: keeps a size, draws nothing.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}
    bool drawsPixels() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Render(const RenderFrame&) override {}

private:
    int width_;
    int height_;
};

}  // namespace engine
