#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

// A collider's shape placed in the world: a circle, or a box that may be turned. Physics keeps
// one per collider (refreshed from the transform) and the queries build one for their area,
// so every overlap, point and ray test goes through the same exact functions below. Touching
// counts as overlapping everywhere (edges are inclusive).
struct Shape2D {
    enum class Kind : uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    Vector2 center;
    // Circle: the radius. Box: the radius of the circle around it (half the diagonal).
    float radius = 0.0f;
    Vector2 halfSize;         // box only: half the width and height along its own axes
    Vector2 axisX{1.0f, 0.0f};  // box only: its x axis in the world (unit length)

    static Shape2D Circle(Vector2 center, float radius) {
        Shape2D s;
        s.kind = Kind::Circle;
        s.center = center;
        s.radius = std::fabs(radius);
        return s;
    }
    // A box of the given full size, turned anticlockwise by the angle in degrees.
    static Shape2D Box(Vector2 center, Vector2 size, float angleDegrees = 0.0f);
    // A box of the given half size whose x axis points along a unit vector.
    static Shape2D BoxWithAxis(Vector2 center, Vector2 halfSize, Vector2 axisX);

    Vector2 axisY() const { return {-axisX.y, axisX.x}; }
    // The axis-aligned box around the shape (here for circles, which physics asks about most).
    Rect Bounds() const {
        if (kind == Kind::Circle) return Rect(center.x - radius, center.y - radius, radius * 2, radius * 2);
        return BoxBounds();
    }
    bool ContainsPoint(Vector2 p) const;
    // The world point expressed along the box's own axes, relative to its centre.
    Vector2 ToLocal(Vector2 p) const;

private:
    Rect BoxBounds() const;
};

// True when the two shapes overlap or touch.
bool Overlaps(const Shape2D& a, const Shape2D& b);

// A ray against one shape. The ray is origin + t * direction (direction of unit length) for
// t in [0, maxDistance]. On a hit, fills the distance and the surface normal at the hit point;
// a ray that starts inside the shape hits at distance 0 with the normal facing back along it.
struct RayHit2D {
    float distance = 0.0f;
    Vector2 normal;
};
bool Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance, RayHit2D& hit);

}  // namespace engine
