/*
 * Casts rays against the collider slots and reports hits from nearest to farthest. CollectRay does
 * the work for all three public forms: it syncs, clips the ray to the grid's coverage, tests the
 * slots met on the way plus the loose ones, and sorts rayHits_. The public methods then turn the
 * front entry, all entries or as many as fit into RaycastHit2D values. rayHits_ is shared, so each
 * cast replaces the hits of the one before.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>


// Physics2D: ray casts, walked through the grid along the part of the ray inside the area it
// covers, and sorted by distance (then enabling order).

namespace engine {

// The direction may have any length above the tiny limit, and the distance may be infinite. A
// direction near zero or a negative distance leaves rayHits_ empty.
void Physics2D::CollectRay(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    Sync();
    rayHits_.clear();
    float len = direction.magnitude();
    // The comparisons are written negated so that NaN fails them and is turned away as well.
    if (!(len > 1e-12f) || !(distance >= 0.0f)) return;
    const Vector2 dir = direction / len;
    BeginVisit();
    auto test = [&](uint32_t s) {
        const Slot* slot = Visit(s, mask);
        RayHit2D hit;
        if (slot != nullptr && engine::Raycast(slot->shape, origin, dir, distance, hit)) {
            rayHits_.push_back({hit.distance, s, hit.normal});
        }
    };
    // Walk the grid only over the part of the ray inside the area it covers.
    Rect cov = grid_.coverage();
    // The interval t0 to t1 shrinks axis by axis. With coverage from x = 0 to 10, an origin at x =
    // -5, direction (1, 0) and distance 8, the x axis gives 5 to 15 and leaves 5 to 8.
    float t0 = 0.0f, t1 = distance;
    const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
    const float lo[2] = {cov.x, cov.y}, hi[2] = {cov.xMax(), cov.yMax()};
    bool inside = cov.width > 0.0f || cov.height > 0.0f;
    for (int i = 0; i < 2 && inside; ++i) {
        // Parallel to this pair of edges: there is nothing to divide by, and the ray is either
        // between them all along or never.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) inside = false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) inside = false;
    }
    // Only the walk is clipped. The test keeps the full origin and distance, so hit distances
    // still count from the ray's start.
    if (inside) grid_.ForEachAlongSegment(origin + dir * t0, origin + dir * t1, mask, test);
    // Loose slots are tested even when the ray misses the covered area.
    for (uint32_t s : grid_.loose()) test(s);
    std::sort(rayHits_.begin(), rayHits_.end(), [](const RayCandidate& a, const RayCandidate& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.slot < b.slot);
    });
}

namespace {
RaycastHit2D MakeHit(Collider2D* c, Vector2 origin, Vector2 direction, float distance, float hitDistance,
                     Vector2 normal) {
    RaycastHit2D h;
    h.collider = c;
    h.distance = hitDistance;
    h.normal = normal;
    // The caller's direction may not be of unit length, while hitDistance is in world units, so it
    // is normalized first.
    h.point = origin + direction.normalized() * hitDistance;
    // A hit at 3 on a ray of length 12 gives 0.25. An infinite or zero length gives 0 and avoids a
    // meaningless division.
    h.fraction = std::isfinite(distance) && distance > 0.0f ? hitDistance / distance : 0.0f;
    return h;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    CollectRay(origin, direction, distance, mask.value);
    if (rayHits_.empty()) return {};
    const RayCandidate& r = rayHits_.front();
    return MakeHit(slots_[r.slot].collider, origin, direction, distance, r.distance, r.normal);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    CollectRay(origin, direction, distance, mask.value);
    std::vector<RaycastHit2D> result;
    result.reserve(rayHits_.size());
    for (const RayCandidate& r : rayHits_) {
        result.push_back(MakeHit(slots_[r.slot].collider, origin, direction, distance, r.distance, r.normal));
    }
    return result;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                               LayerMask mask) {
    CollectRay(origin, direction, distance, mask.value);
    // The hits are sorted, so a short buffer keeps the nearest ones.
    size_t n = std::min(results.size(), rayHits_.size());
    for (size_t i = 0; i < n; ++i) {
        const RayCandidate& r = rayHits_[i];
        results[i] = MakeHit(slots_[r.slot].collider, origin, direction, distance, r.distance, r.normal);
    }
    return static_cast<int>(n);
}

}  // namespace engine
