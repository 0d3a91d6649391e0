#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

namespace engine {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius).Range(ranges::kDistance);
}

Shape2D CircleCollider2D::ComputeShape(const Transform& t, Vector3 position) const {
    // The offset turns and scales with the transform (TransformPoint skips both when it can).
    const Vector3 p = offset.x != 0.0f || offset.y != 0.0f ? t.TransformPoint({offset.x, offset.y, 0.0f}) : position;
    const Vector3 s = t.lossyScale();
    return Shape2D::Circle({p.x, p.y}, radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

}  // namespace engine
