#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

namespace engine {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

Shape2D BoxCollider2D::ComputeShape(const Transform& t, Vector3 position) const {
    Vector3 p = position;
    Quaternion q = t.rotation();
    Vector3 s = t.lossyScale();
    p = p + q * Vector3(offset.x * s.x, offset.y * s.y, 0.0f);
    // The box's own axes as the transform lays them on the screen.
    Vector3 ax = q * Vector3(s.x, 0.0f, 0.0f);
    Vector3 ay = q * Vector3(0.0f, s.y, 0.0f);
    Vector2 axisX{ax.x, ax.y};
    float lenX = axisX.magnitude();
    float lenY = Vector2{ay.x, ay.y}.magnitude();
    if (lenX > 1e-6f) {
        axisX = axisX / lenX;
    } else if (lenY > 1e-6f) {
        axisX = Vector2{ay.y, -ay.x} / lenY;  // a quarter turn back from the y axis
    } else {
        axisX = {1.0f, 0.0f};
    }
    return Shape2D::BoxWithAxis({p.x, p.y}, {size.x * 0.5f * lenX, size.y * 0.5f * lenY}, axisX);
}

}  // namespace engine
