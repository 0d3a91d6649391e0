#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws frames through an SDL renderer: each batch is one SDL_RenderGeometry call with the
// batch's texture (uploaded once and kept while it is in use, nearest-neighbour, alpha
// blended). The frame goes into the viewport (the letterboxed game view); the bars around it
// are black.
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // not owned
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The game view inside the window's drawable, in output pixels from the top-left.
    void SetViewport(int x, int y, int width, int height);
    int viewportX() const { return vx_; }
    int viewportY() const { return vy_; }
    int width() const override { return vw_; }
    int height() const override { return vh_; }
    void Render(const RenderFrame& frame) override;
    // The game view's pixels as drawn (call before presenting).
    Image ReadPixels() const;
    size_t textureCount() const { return textures_.size(); }

private:
    SDL_Texture* TextureFor(const std::shared_ptr<const Image>& image);

    SDL_Renderer* renderer_;
    int vx_ = 0, vy_ = 0, vw_ = 1, vh_ = 1;
    struct Entry {
        std::shared_ptr<const Image> image;  // held: its address cannot be reused while cached
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const Image*, Entry> textures_;
    uint64_t frame_ = 0;
};

}  // namespace engine
