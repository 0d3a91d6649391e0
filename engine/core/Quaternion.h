#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A rotation. The game turns things only about the screen axis (z), but the full form keeps
// Euler angles, composition and interpolation exact where designers use them.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation by Euler angles in degrees, applied about z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation by an angle in degrees about the screen axis (anticlockwise for positive angles).
    static Quaternion AngleZ(float deg) { return Euler(0, 0, deg); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg);
    // The rotation about z that turns the x axis onto the direction (used to aim projectiles).
    static Quaternion FromToRotationZ(Vector2 direction);

    Quaternion normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // The angle about z in degrees, in (-180, 180].
    float zAngle() const;

    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

}  // namespace engine
