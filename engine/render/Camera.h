#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/render/Affine2.h"

namespace engine {

class World;

// An orthographic camera looking down the z axis from its transform's position (its rotation
// is not used). orthographicSize is half the height of the view in world units; the width
// follows the screen's aspect. Screen positions are pixels of the game's view, origin at the
// bottom-left, y up.
class Camera final : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<Camera>& t);

    float orthographicSize = 21.0f;
    Color backgroundColor = Color::FromBytes(0x1B, 0x14, 0x26);

    void OnEnable() override;
    void OnDisable() override;

    // The main camera of a world (the first enabled one), or null.
    static Camera* main(World& world);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // The part of the world in view.
    Rect worldRect() const;

    Vector2 WorldToScreenPoint(Vector3 world) const;
    // z of the result is 0 (the battlefield's plane).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Affine2 worldToScreen() const;
};

}  // namespace engine
