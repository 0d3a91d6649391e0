#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"
#include "engine/render/Affine2.h"
#include "engine/render/FrameBuilder.h"

namespace engine {

class RenderSystem;
struct Sprite;
class Transform;

// What a world drawable gets to draw with: the frame being built and the map from world
// positions to screen pixels of the main camera.
struct DrawContext {
    RenderSystem& system;
    FrameBuilder& out;
    Affine2 worldToScreen;
    float pixelsPerUnit;

    // A sprite placed by a transform (position, rotation about z, scale), flipped and tinted.
    void AddSprite(const Sprite& sprite, const std::shared_ptr<const Image>& texture,
                   const Transform& transform, Pixel tint, bool flipX, bool flipY);
    // A screen quad from the world corners given (bottom-left, bottom-right, top-right, top-left).
    void AddWorldQuad(const std::shared_ptr<const Image>& texture, const Vector2 (&corners)[4],
                      const Vector2 (&uvs)[4], const Pixel (&colors)[4]);
};

// The base of everything drawn in the world: sprites, masks, particles, lines. Drawn in
// ascending sortingOrder; equal orders draw the farther object (larger z) first, then in the
// order the drawables were enabled. Subclasses that override OnEnable/OnDisable call these.
class Renderable : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<Renderable>& t);

    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Adds this drawable's quads to the frame.
    virtual void Draw(DrawContext& ctx) = 0;

private:
    friend class RenderSystem;
    struct Registration {
        int index = -1;
        uint64_t sequence = 0;
    };
    Transient<Registration> reg_;
};

}  // namespace engine
