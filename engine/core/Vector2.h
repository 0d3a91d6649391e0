/*
 * Provides 2D vector arithmetic as small value operations, with y pointing up and angles in
 * degrees. Lengths, distances and angles build on sqrMagnitude, Dot and Cross. Functions that
 * divide by a length handle very short vectors themselves, while the plain division operators do
 * not check for zero.
 */
#pragma once

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

// A 2D vector of floats; the battlefield lies in the x/y plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Compares components exactly, with no tolerance; a vector holding NaN is not equal even to
    // itself.
    constexpr bool operator==(const Vector2&) const = default;

    // Avoids the square root, which is enough for comparing lengths against a squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The unit vector in this direction; the zero vector when the length is 1e-5 or less.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies anticlockwise of a: (1, 0) and (0, 1) give 1. Zero when they are
    // parallel or opposite.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // A t outside 0..1 carries on past the ends: 1.5 lands half the distance beyond b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself avoids overshoot and rounding drift at arrival. The zero
        // test also prevents a division by zero when maxDelta is negative, which otherwise moves
        // away from the target.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Comparing squares leaves the root for vectors that are too long: (6, 8) with limit 5 has
        // 100 > 25 and becomes (3, 4).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // The vector turned a quarter turn anticlockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Unsigned angle between two vectors in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine slightly past 1, where acos would return NaN.
        float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }
    // Signed angle from one vector to another in degrees, positive anticlockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        float a = Angle(from, to);
        // From (1, 0) to (0, -1) the cross product is -1, giving -90. Exactly opposite vectors
        // have cross 0 and give +180.
        return Cross(from, to) < 0.0f ? -a : a;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
