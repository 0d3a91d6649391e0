#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle collider. It turns with the transform's rotation about the screen axis and
// stretches with its scale.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};  // designer field: full width and height in local units

    // Width and height in world units.
    Vector2 worldSize() const {
        Shape2D s = worldShape();
        return s.halfSize * 2.0f;
    }

    // Content fields: those of Collider2D, then "size".
    static void Describe(TypeBuilder<BoxCollider2D>& t);

protected:
    Shape2D ComputeShape(const Transform& t, Vector3 position) const override;
};

}  // namespace engine
