#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle collider. Its world radius follows the transform's scale (the larger of the x and
// y scales), so a unit scaled up by a mutation grows its collider with it.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // designer field, in local units

    // The radius in world units.
    float worldRadius() const { return worldShape().radius; }

    // Content fields: those of Collider2D, then "radius".
    static void Describe(TypeBuilder<CircleCollider2D>& t);

protected:
    Shape2D ComputeShape(const Transform& t, Vector3 position) const override;
};

}  // namespace engine
