/*
 * Draws a RenderFrame by turning its batches into SDL geometry calls inside the viewport last
 * given to SetViewport. Render paints the output black and the view in the clear colour, then
 * takes the batches in order, getting each one's texture from TextureFor. The frame_ counter ties
 * the cache together: Render advances it, TextureFor stamps it on the entries it hands out, and
 * the sweep at the end of Render drops entries whose stamp is too old.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
constexpr uint64_t kTextureIdleFrames = 120;  // a texture unused this long is let go
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// Textures belong to the SDL renderer that made them and are freed along with it, so that renderer
// has to outlive this object.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, e] : textures_) SDL_DestroyTexture(e.texture);
}

void SdlRenderer::SetViewport(int x, int y, int width, int height) {
    vx_ = x;
    vy_ = y;
    // A collapsed window of 0 by 0 becomes a 1 by 1 view, so the scales and the rectangles built
    // from these sizes are not zero.
    vw_ = std::max(width, 1);
    vh_ = std::max(height, 1);
}

// The cache is keyed by the image's address and uploads its pixels once, so a later change to the
// same Image does not reach the screen while its entry lives. A failed creation is not cached: the
// next batch with that image tries again.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Image>& image) {
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (t == nullptr) return nullptr;
    // The pitch is in bytes: four per pixel with no gap between rows, so a 64-pixel row takes 256.
    SDL_UpdateTexture(t, nullptr, image->pixels.data(), image->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    textures_[image.get()] = {image, t, frame_};
    return t;
}

void SdlRenderer::Render(const RenderFrame& frame) {
    ++frame_;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect vp{vx_, vy_, vw_, vh_};
    SDL_RenderSetViewport(renderer_, &vp);
    const Pixel c = frame.clearColor;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    // Drawing coordinates count from the viewport's corner, so the fill starts at 0, 0 and not at
    // vx_, vy_.
    SDL_Rect all{0, 0, vw_, vh_};
    SDL_RenderFillRect(renderer_, &all);

    // Frame y runs up from the bottom while SDL's runs down from the top, so each y below is
    // subtracted from this height.
    const float H = static_cast<float>(vh_);
    // Frames are laid out for the viewport's size; a frame built for another size is scaled.
    const float sx = frame.width > 0 ? static_cast<float>(vw_) / static_cast<float>(frame.width) : 1.0f;
    const float sy = frame.height > 0 ? static_cast<float>(vh_) / static_cast<float>(frame.height) : 1.0f;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    for (const DrawBatch& b : frame.batches) {
        if (!b.texture || b.texture->empty() || b.count == 0) continue;
        SDL_Texture* tex = TextureFor(b.texture);
        if (tex == nullptr) continue;
        if (b.clip) {
            // SDL wants the top edge, which is y + height in the frame. In a view 600 high at
            // scale 1, a clip with y 100 and height 200 starts at 600 - 300 = 300.
            SDL_Rect clip{static_cast<int>(static_cast<float>(b.clip->x) * sx),
                          static_cast<int>(H - static_cast<float>(b.clip->y + b.clip->height) * sy),
                          static_cast<int>(static_cast<float>(b.clip->width) * sx),
                          static_cast<int>(static_cast<float>(b.clip->height) * sy)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        verts.clear();
        indices.clear();
        for (uint32_t i = b.first; i < b.first + b.count && i < frame.quads.size(); ++i) {
            const DrawQuad& q = frame.quads[i];
            int base = static_cast<int>(verts.size());
            for (const DrawVertex& v : q.v) {
                SDL_Vertex sv;
                sv.position = {v.position.x * sx, H - v.position.y * sy};
                sv.color = {v.color.r, v.color.g, v.color.b, v.color.a};
                sv.tex_coord = {v.uv.x, v.uv.y};
                verts.push_back(sv);
            }
            // Two triangles share the diagonal from corner 0 to corner 2. The second quad has base
            // 4 and gives 4, 5, 6 and 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
        SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);

    for (auto it = textures_.begin(); it != textures_.end();) {
        // Age is counted in Render calls, not in time. A texture last used in frame 10 survives
        // frame 130 (age 120) and goes in frame 131. Erasing the entry also releases its hold on
        // the image.
        if (frame_ - it->second.lastUsed > kTextureIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

Image SdlRenderer::ReadPixels() const {
    Image img(vw_, vh_);
    SDL_Rect r{0, 0, vw_, vh_};
    // A failed read gives a default Image, not one of the view's size with unset content.
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), vw_ * 4) != 0) return Image();
    return img;
}

}  // namespace engine
