/*
 * Builds a frame's draw list: Begin empties it, Add appends quads, and each batch holds a start
 * index and a count into the one quad array. A batch copies the clip when it opens, so a changed
 * clip opens another at the next Add.
 */
#include "engine/render/FrameBuilder.h"

namespace engine {

void FrameBuilder::Begin(int width, int height, Pixel clearColor) {
    frame_.width = width;
    frame_.height = height;
    frame_.clearColor = clearColor;
    frame_.quads.clear();
    frame_.batches.clear();
    clip_.reset();
    clipStack_.clear();
}

void FrameBuilder::Add(const std::shared_ptr<const Image>& texture, const DrawQuad& quad) {
    if (!texture || texture->empty()) return;
    if (clip_ && clip_->empty()) return;
    auto& batches = frame_.batches;
    // Only the last batch can grow: textures A, B, A make three batches, since joining the A quads
    // would change the drawing order.
    if (batches.empty() || batches.back().texture.get() != texture.get() || batches.back().clip != clip_) {
        batches.push_back({texture, static_cast<uint32_t>(frame_.quads.size()), 0, clip_});
    }
    batches.back().count += 1;
    frame_.quads.push_back(quad);
}

void FrameBuilder::PushClip(const ScreenRect& clip) {
    // Saved even when empty, so that PopClip can return to having no clip.
    clipStack_.push_back(clip_);
    clip_ = clip_ ? clip_->Intersect(clip) : clip;
}

void FrameBuilder::PopClip() {
    if (clipStack_.empty()) return;
    clip_ = clipStack_.back();
    clipStack_.pop_back();
}

bool FrameBuilder::Culled(float minX, float minY, float maxX, float maxY) const {
    float x0 = 0, y0 = 0, x1 = static_cast<float>(frame_.width), y1 = static_cast<float>(frame_.height);
    if (clip_) {
        x0 = static_cast<float>(clip_->x);
        y0 = static_cast<float>(clip_->y);
        x1 = x0 + static_cast<float>(clip_->width);
        y1 = y0 + static_cast<float>(clip_->height);
    }
    return maxX <= x0 || maxY <= y0 || minX >= x1 || minY >= y1;
}

}  // namespace engine
