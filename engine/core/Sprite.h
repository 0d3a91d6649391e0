#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

// The edges of a picture that a sliced image keeps at their size while the rest stretches, in
// the picture's pixels from each side (all 0: no border).
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A picture to draw: a rectangle of an image (in pixels, origin at the image's top left), the
// pivot it is placed by (0..1 across the rectangle, (0.5, 0.5) the centre, y up), and how many
// of its pixels make one world unit. Sprites are immutable assets shared by every renderer.
struct Sprite {
    std::string id;                      // the asset id ("units/zombie#walk/0")
    std::shared_ptr<const Image> image;  // shared by the frames of one sheet
    int x = 0, y = 0, width = 0, height = 0;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 16.0f;
    SpriteBorder border;  // for nine-slice drawing (ui::Image's Sliced type)

    // Size in world units.
    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // A slot renderers may use to cache their texture for this sprite (never shared across
    // renderers that would disagree on it; the SDL backend and the software path use their own).
    mutable std::shared_ptr<void> rendererCache;
};

// A named run of frames, played at a rate, looping or holding its last frame.
struct SpriteAnimation {
    std::string name;
    std::vector<const Sprite*> frames;
    float framesPerSecond = 8.0f;
    bool loop = true;
};

// A pixel-art sheet as loaded from content: its frames and named animations. A sheet with one
// picture has one frame and no animations.
struct SpriteSheet {
    std::string id;
    std::shared_ptr<const Image> image;
    std::vector<std::unique_ptr<Sprite>> frames;
    std::vector<SpriteAnimation> animations;

    const Sprite* firstFrame() const { return frames.empty() ? nullptr : frames.front().get(); }
    const SpriteAnimation* FindAnimation(const std::string& name) const {
        for (const auto& a : animations) {
            if (a.name == name) return &a;
        }
        return nullptr;
    }
};

}  // namespace engine
