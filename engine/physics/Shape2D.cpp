/*
 * Holds the geometry behind the physics queries: circles and turned boxes in one value type, with
 * point, overlap and ray tests. Box tests move the other point or ray into the box's own frame
 * with ToLocal, where the box is aligned with the axes; two boxes are compared by their shadows
 * instead. Touching counts as overlap throughout. The dot products are never rescaled, so axisX
 * and ray directions must have unit length.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D Shape2D::Box(Vector2 center, Vector2 size, float angleDegrees) {
    // The axis is (cos, sin) of the angle, so 90 degrees turns the box's x axis to world (0, 1).
    float a = angleDegrees * Mathf::Deg2Rad;
    return BoxWithAxis(center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f},
                       {std::cos(a), std::sin(a)});
}

Shape2D Shape2D::BoxWithAxis(Vector2 center, Vector2 halfSize, Vector2 axisX) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfSize = {std::fabs(halfSize.x), std::fabs(halfSize.y)};
    s.axisX = axisX;
    // Half the diagonal, so that a circle of this radius encloses the box at any angle; the broad
    // phase depends on that.
    s.radius = s.halfSize.magnitude();
    return s;
}

Rect Shape2D::BoxBounds() const {
    // Half extents of a turned box along the world axes.
    float ex = std::fabs(axisX.x) * halfSize.x + std::fabs(axisX.y) * halfSize.y;
    // At 45 degrees a box with halfSize (1, 1) gets about 1.414 for both extents.
    float ey = std::fabs(axisX.y) * halfSize.x + std::fabs(axisX.x) * halfSize.y;
    return Rect(center.x - ex, center.y - ey, ex * 2, ey * 2);
}

// Gives the offset from the center measured along the box's axes, so halfSize can be compared with
// it directly.
Vector2 Shape2D::ToLocal(Vector2 p) const {
    Vector2 d = p - center;
    return {Vector2::Dot(d, axisX), Vector2::Dot(d, axisY())};
}

bool Shape2D::ContainsPoint(Vector2 p) const {
    if (kind == Kind::Circle) return (p - center).sqrMagnitude() <= radius * radius;
    Vector2 l = ToLocal(p);
    return std::fabs(l.x) <= halfSize.x && std::fabs(l.y) <= halfSize.y;
}

namespace {

bool CircleCircle(const Shape2D& a, const Shape2D& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
}

// Clamping finds the box point nearest to the circle's center. With halfSize (2, 1) and a local
// center of (5, 5) that is (2, 1), 5 away, so a radius of 5 just touches. A center inside the box
// gives distance 0.
bool CircleBox(const Shape2D& c, const Shape2D& box) {
    Vector2 l = box.ToLocal(c.center);
    Vector2 nearest{Mathf::Clamp(l.x, -box.halfSize.x, box.halfSize.x),
                    Mathf::Clamp(l.y, -box.halfSize.y, box.halfSize.y)};
    return (l - nearest).sqrMagnitude() <= c.radius * c.radius;
}

// Half the length of a box's shadow on a unit axis.
float Shadow(const Shape2D& b, Vector2 axis) {
    return std::fabs(Vector2::Dot(b.axisX, axis)) * b.halfSize.x +
           std::fabs(Vector2::Dot(b.axisY(), axis)) * b.halfSize.y;
}

// Separating axes: two boxes are apart exactly when one of their four edge directions
// separates their shadows.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    Vector2 d = b.center - a.center;
    const Vector2 axes[4] = {a.axisX, a.axisY(), b.axisX, b.axisY()};
    for (Vector2 axis : axes) {
        // The strict comparison lets shadows that only touch count as overlapping.
        if (std::fabs(Vector2::Dot(d, axis)) > Shadow(a, axis) + Shadow(b, axis)) return false;
    }
    return true;
}

}  // namespace

bool Overlaps(const Shape2D& a, const Shape2D& b) {
    using K = Shape2D::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) return CircleCircle(a, b);
    if (a.kind == K::Circle) return CircleBox(a, b);
    // CircleBox expects the circle first, and swapping is fine because overlap is symmetric.
    if (b.kind == K::Circle) return CircleBox(b, a);
    return BoxBox(a, b);
}

// Writes hit only when it returns true. An origin inside the shape is a hit at distance 0 whose
// normal points back along the ray.
bool Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance, RayHit2D& hit) {
    if (shape.ContainsPoint(origin)) {
        hit.distance = 0.0f;
        hit.normal = -direction;
        return true;
    }
    if (shape.kind == Shape2D::Kind::Circle) {
        // |origin + t d - c|^2 = r^2 with |d| = 1: t^2 + 2 b t + c = 0.
        Vector2 m = origin - shape.center;
        float b = Vector2::Dot(m, direction);
        float c = m.sqrMagnitude() - shape.radius * shape.radius;
        if (b > 0.0f) return false;  // outside and pointing away
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        // The smaller root is where the ray enters. A circle of radius 2 centered 10 ahead gives b
        // = -10, c = 96 and disc = 4, so t = 8.
        float t = -b - std::sqrt(disc);
        if (t < 0.0f || t > maxDistance) return false;
        hit.distance = t;
        hit.normal = (origin + direction * t - shape.center).normalized();
        return true;
    }
    // Slabs along the box's own axes.
    Vector2 o = shape.ToLocal(origin);
    Vector2 d{Vector2::Dot(direction, shape.axisX), Vector2::Dot(direction, shape.axisY())};
    // tEnter and tExit bound the part of the ray inside both slabs so far; once they cross, the
    // ray misses.
    float tEnter = 0.0f;
    float tExit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    const float oc[2] = {o.x, o.y};
    const float dc[2] = {d.x, d.y};
    const float h[2] = {shape.halfSize.x, shape.halfSize.y};
    for (int i = 0; i < 2; ++i) {
        // The ray runs along this slab, so it misses if it starts outside and is not limited by it
        // otherwise.
        if (std::fabs(dc[i]) < 1e-12f) {
            if (std::fabs(oc[i]) > h[i]) return false;
            continue;
        }
        float inv = 1.0f / dc[i];
        float t1 = (-h[i] - oc[i]) * inv;
        float t2 = (h[i] - oc[i]) * inv;
        float sign = -1.0f;  // entering through the low face: the normal points down that axis
        // A ray going down the axis meets the high face first. From 5 with half size 1 and
        // direction -1, t1 = 6 and t2 = 4 are swapped, and the normal points up the axis.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The slab entered last is the face that is hit, so its axis and sign are the ones kept.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0) return false;  // the origin is inside (handled above) or the box is flat
    hit.distance = tEnter;
    // Multiplying by the box's own axis turns the local normal back into world space.
    hit.normal = enterAxis == 0 ? shape.axisX * enterSign : shape.axisY() * enterSign;
    return true;
}

}  // namespace engine
