/*
 * Holds a rectangle as a corner and a size and works out the far edges and centre on demand. The
 * tests and the clamp expect a width and height of zero or more, which nothing here enforces.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Corners (1, 2) and (4, 6) give a size of 3 by 4. Swapped corners give a negative size.
    static constexpr Rect MinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    static constexpr Rect FromCenter(Vector2 center, Vector2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    }

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    // Inclusive of all four edges.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Touching edges count: spans 0 to 2 and 2 to 3 overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.x <= x + width && o.x + o.width >= x && o.y <= y + height && o.y + o.height >= y;
    }
    // Clamps a point into the rectangle.
    constexpr Vector2 ClampPoint(Vector2 p) const {
        // Uses the same edge sums as Contains, so a clamped point passes that test.
        return {Mathf::Clamp(p.x, x, x + width), Mathf::Clamp(p.y, y, y + height)};
    }
    // Compares the floats exactly, so rectangles computed in different ways may differ by
    // rounding.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
