#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class FontFace;
class Renderable;
struct Sprite;

// Something drawn over the world in screen space (the UI's canvases). Lower order draws first.
class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void DrawOverlay(FrameBuilder& out) = 0;
};

// Draws the frame: in OnRender it gathers every enabled world drawable, sorts them, draws them
// through the main camera, lets the overlays (UI) draw on top, and hands the frame to the
// backend. Without a backend, or with one that shows nothing, no frame is built at all.
// Also the home of what drawing shares: the screen size, the cameras, the font, and textures
// made on demand (a white pixel, a round particle dot, sprite silhouettes).
class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    int order() const override { return 100; }
    void OnRender() override;

    // The backend (not owned; null for none). Its size becomes the screen size.
    void SetRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    // The screen in pixels: the backend's size, or the size set here when there is none.
    int screenWidth() const;
    int screenHeight() const;
    void SetScreenSize(int width, int height);

    // The first enabled camera, in the order cameras were enabled.
    Camera* mainCamera() const;
    void RegisterCamera(Camera* camera);
    void UnregisterCamera(Camera* camera);

    void Register(Renderable* r);
    void Unregister(Renderable* r);
    size_t renderableCount() const { return renderables_.size(); }

    void AddOverlay(OverlayPass* pass, int order);
    void RemoveOverlay(OverlayPass* pass);

    // The font for text (not owned; null: text draws nothing).
    void SetFont(FontFace* font) { font_ = font; }
    FontFace* font() const { return font_; }

    const std::shared_ptr<const Image>& whiteTexture() const { return white_; }
    const std::shared_ptr<const Image>& dotTexture() const { return dot_; }
    // The image with every pixel white and the source's alpha: a sprite's shape.
    const std::shared_ptr<const Image>& SilhouetteOf(const std::shared_ptr<const Image>& image);

    // A distinct, reproducible seed for each particle system of the world.
    uint64_t NextEffectSeed() { return ++effectSeeds_; }

    // The frame built last (empty when nothing was drawn).
    const RenderFrame& lastFrame() const { return builder_.frame(); }

private:
    Renderer* renderer_ = nullptr;
    int width_ = 540;
    int height_ = 1080;
    std::vector<Camera*> cameras_;
    std::vector<Renderable*> renderables_;
    uint64_t nextSequence_ = 1;
    std::vector<std::pair<int, OverlayPass*>> overlays_;
    FontFace* font_ = nullptr;
    std::shared_ptr<const Image> white_;
    std::shared_ptr<const Image> dot_;
    struct SilhouetteEntry {
        std::shared_ptr<const Image> source;  // held so its address is never reused meanwhile
        std::shared_ptr<const Image> silhouette;
    };
    std::unordered_map<const Image*, SilhouetteEntry> silhouettes_;
    uint64_t effectSeeds_ = 0;
    FrameBuilder builder_;
    struct SortKey {
        int order;
        float z;
        uint64_t seq;
    };
    std::vector<std::pair<SortKey, Renderable*>> keyed_;
};

}  // namespace engine
