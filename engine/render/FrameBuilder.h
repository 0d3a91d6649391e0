#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Collects a frame's quads in drawing order and groups consecutive quads with the same texture
// and clip rectangle into batches.
class FrameBuilder {
public:
    void Begin(int width, int height, Pixel clearColor);
    void Add(const std::shared_ptr<const Image>& texture, const DrawQuad& quad);
    // Clipping nests: each push intersects with the clip in force.
    void PushClip(const ScreenRect& clip);
    void PopClip();
    // Replaces the clip in force (none: the whole screen).
    void SetClip(const std::optional<ScreenRect>& clip) { clip_ = clip; }
    const std::optional<ScreenRect>& clip() const { return clip_; }
    // True when a screen-space box lies wholly outside the clip or the screen (skip drawing it).
    bool Culled(float minX, float minY, float maxX, float maxY) const;

    RenderFrame& frame() { return frame_; }
    const RenderFrame& frame() const { return frame_; }

private:
    RenderFrame frame_;
    std::optional<ScreenRect> clip_;
    std::vector<std::optional<ScreenRect>> clipStack_;
};

}  // namespace engine
