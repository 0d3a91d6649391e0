/*
 * Builds, blends and takes apart rotations held as unit quaternions, taking and returning angles
 * in degrees. Since q and -q are the same rotation, the comparing and blending code deals with the
 * sign of the dot product first. RotateTowards measures with Angle and then steps with
 * SlerpUnclamped. Euler and eulerAngles depend on one product order and must change together.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
          hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    // The axis may have any nonzero length; unless it is scaled to 1 the result would not be a
    // unit quaternion.
    Vector3 n = axis.normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(Dot(a, b));
    // Close to 1, rounding in the dot product would show up as a false angle. Rotations less than
    // about 0.16 degrees apart therefore give exactly 0, the value RotateTowards tests for.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(std::fmin(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {  // take the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations make sin(theta) too small to divide by, and a straight blend is
    // almost the same over so short an arc.
    if (cosTheta > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(cosTheta), s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = Dot(a, bIn) < 0.0f ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDeg 30, t is 1/3. The cap at 1 prevents overshoot; a negative
    // maxDeg gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDeg / angle));
}

Quaternion Quaternion::FromToRotationZ(Vector2 direction) {
    return AngleZ(std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
}

// Expects a unit quaternion; nothing here normalizes it.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v), which is v itself when the rotation is none (most
    // transforms): that case skips the arithmetic.
    if (x == 0.0f && y == 0.0f && z == 0.0f) return v;
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

namespace {
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270.
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle would otherwise come out as 360 or just under it instead of 0.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    Quaternion q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // With x at 90 degrees either way, y and z turn about the same line and only their combination
    // can be recovered. This branch also keeps asin away from arguments that rounding has pushed
    // past 1.
    if (std::fabs(sinX) >= 0.99999f) {  // gimbal lock: put everything into y
        ex = std::copysign(Mathf::PI / 2.0f, sinX);
        ey = 2.0f * std::atan2(q.y, q.w);
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

float Quaternion::zAngle() const {
    float a = eulerAngles().z;
    // 270 becomes -90, while 180 stays as it is.
    return a > 180.0f ? a - 360.0f : a;
}

}  // namespace engine
