#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

// One collider that a ray met: where, with which surface normal, and how far along the ray.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;  // world units from the ray's origin
    float fraction = 0.0f;  // distance / the ray's length (0 for an endless ray)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
