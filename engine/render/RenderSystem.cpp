/*
 * Keeps raw pointers to the cameras, drawables and overlays that register here and builds a frame
 * from them in OnRender. The lists own nothing, so whatever registers must unregister before it is
 * destroyed. A drawable's slot and sequence number live in its own reg_, which Register and
 * Unregister keep in step with renderables_. OnRender sorts by key, so the order of that list
 * carries no meaning.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

namespace engine {

namespace {

std::shared_ptr<const Image> MakeDot() {
    constexpr int n = 8;
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = static_cast<float>(x) + 0.5f - n / 2.0f, dy = static_cast<float>(y) + 0.5f - n / 2.0f;
            float d = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            // Alpha stays full out to 0.6 of the radius, then falls to 0 at the rim. Pixel (3,3)
            // has d of about 0.18 and clamps to 255; pixel (0,3) has about 0.88 and gets 74.
            float a = Mathf::Clamp01((1.0f - d) * 2.5f);
            img.at(x, y) = {255, 255, 255, static_cast<uint8_t>(Mathf::RoundToInt(a * 255.0f))};
        }
    }
    return std::make_shared<const Image>(std::move(img));
}

}  // namespace

RenderSystem::RenderSystem(World& world)
    : WorldSystem(world), white_(std::make_shared<const Image>(1, 1, Pixel{255, 255, 255, 255})), dot_(MakeDot()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderer(Renderer* renderer) { renderer_ = renderer; }

int RenderSystem::screenWidth() const { return renderer_ ? renderer_->width() : width_; }
int RenderSystem::screenHeight() const { return renderer_ ? renderer_->height() : height_; }

void RenderSystem::SetScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Camera* RenderSystem::mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

void RenderSystem::RegisterCamera(Camera* camera) {
    // A second registration keeps the camera's place, which matters because the front of the list
    // is the main camera.
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderSystem::UnregisterCamera(Camera* camera) { std::erase(cameras_, camera); }

void RenderSystem::Register(Renderable* r) {
    if (r->reg_->index >= 0) return;
    r->reg_->index = static_cast<int>(renderables_.size());
    // Each registration takes a new number, so enabling a drawable again moves it after its equals
    // in the drawing order.
    r->reg_->sequence = nextSequence_++;
    renderables_.push_back(r);
}

void RenderSystem::Unregister(Renderable* r) {
    int i = r->reg_->index;
    if (i < 0) return;
    Renderable* last = renderables_.back();
    renderables_[static_cast<size_t>(i)] = last;
    last->reg_->index = i;
    renderables_.pop_back();
    // Must come last: when r is itself the last element, setting last's index has just written i
    // into r.
    r->reg_->index = -1;
}

void RenderSystem::AddOverlay(OverlayPass* pass, int order) {
    // Adding a pass again changes its order instead of drawing it twice.
    RemoveOverlay(pass);
    overlays_.emplace_back(order, pass);
    std::stable_sort(overlays_.begin(), overlays_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void RenderSystem::RemoveOverlay(OverlayPass* pass) {
    std::erase_if(overlays_, [&](const auto& e) { return e.second == pass; });
}

const std::shared_ptr<const Image>& RenderSystem::SilhouetteOf(const std::shared_ptr<const Image>& image) {
    auto it = silhouettes_.find(image.get());
    if (it != silhouettes_.end()) return it->second.silhouette;
    Image s(image->width, image->height);
    for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = {255, 255, 255, image->pixels[i].a};
    auto& e = silhouettes_[image.get()];
    e.source = image;
    e.silhouette = std::make_shared<const Image>(std::move(s));
    return e.silhouette;
}

void RenderSystem::OnRender() {
    if (renderer_ == nullptr || !renderer_->drawsPixels()) return;
    const int w = screenWidth(), h = screenHeight();
    Camera* cam = mainCamera();
    // Without a camera the frame is cleared to black and still gets its overlays.
    builder_.Begin(w, h, Pixel::FromColor(cam ? cam->backgroundColor : Color::black()));

    if (cam != nullptr) {
        // Keys are read once per drawable, not once per comparison.
        auto& keyed = keyed_;
        keyed.clear();
        for (Renderable* r : renderables_) {
            keyed.push_back({SortKey{r->sortingOrder, r->transform()->position().z, r->reg_->sequence}, r});
        }
        // Sequence numbers differ between registered drawables, so equal order and z still sort
        // the same way each frame without a stable sort.
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (a.first.order != b.first.order) return a.first.order < b.first.order;
            if (a.first.z != b.first.z) return a.first.z > b.first.z;
            return a.first.seq < b.first.seq;
        });
        DrawContext ctx{*this, builder_, cam->worldToScreen(), cam->pixelsPerUnit()};
        for (auto& [key, r] : keyed) r->Draw(ctx);
    }
    for (auto& [order, pass] : overlays_) pass->DrawOverlay(builder_);
    renderer_->Render(builder_.frame());
}

}  // namespace engine
