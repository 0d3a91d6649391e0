#pragma once

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace engine {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Takes world positions to the screen.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after another: (this * o)(p) = this(o(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    static constexpr Affine2 ScaleTranslate(Vector2 s, Vector2 t) { return {s.x, 0, 0, s.y, t.x, t.y}; }
};

}  // namespace engine
