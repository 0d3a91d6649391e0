/*
 * Answers which colliders a circle, box, area or point overlaps. Circle and shape queries first
 * mark slots in candidates_ through MarkCircle or MarkShape, both of which sync the slot copies
 * first; First, All or Fill then takes those marks and turns them into colliders with Resolve.
 * Point queries skip the marks: CollectPoint fills depthHits_, sorted by depth, and the callers
 * read from that. Both containers are members shared by the queries, so one query's marks or hits
 * must be used up before the next begins.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>


// Physics2D: the overlap queries (circle, box, area, point). The broad phase marks candidate
// slots in candidates_; the candidates are gathered in slot order, which is enabling order, and
// given the exact test where the broad phase did not settle it.

namespace engine {

// Writes the colliders of the marked slots that overlap the query to out, in the order of the
// marks, and returns how many were written. Out needs room for capacity entries; hits beyond that
// are dropped without notice.
size_t Physics2D::Resolve(const Shape2D& query, std::span<const uint32_t> marked, Collider2D** out,
                          size_t capacity) const {
    Collider2D* const* colliders = colliderOf_.data();
    // A circle against a circle was settled exactly by the broad phase.
    const bool exactAll = query.kind != Shape2D::Kind::Circle;
    // A circle query with no boxes about needs no exact test, so the marks are the answer. Five
    // marks with a capacity of 3 copy the first three.
    if (!exactAll && boxes_ == 0) {
        const size_t n = std::min(marked.size(), capacity);
        for (size_t i = 0; i < n; ++i) out[i] = colliders[marked[i]];
        return n;
    }
    size_t n = 0;
    for (size_t i = 0; i < marked.size() && n < capacity; ++i) {
        const uint32_t s = marked[i];
        // A box query tests each candidate, since MarkShape compared only bounds. A circle query
        // tests only the box slots, which were marked by their enclosing circle and may still
        // miss.
        if ((exactAll || isBox_[s] != 0) && !Overlaps(query, slots_[s].shape)) continue;
        out[n++] = colliders[s];
    }
    return n;
}

// Marks every slot whose enclosing circle touches the query circle. The grid's loose slots are not
// left to the grid call, so they get their own test here.
void Physics2D::MarkCircle(Vector2 center, float radius, uint32_t mask) {
    Sync();
    grid_.MarkCircle(center, radius, mask, candidates_);
    for (uint32_t s : grid_.loose()) {
        const Slot& slot = slots_[s];
        if (slot.collider == nullptr || (slot.layerBit & mask) == 0) continue;
        // A box slot's radius is half its diagonal, so this may mark too many boxes but misses
        // none. A 6 by 8 box has radius 5, and a query of radius 1 marks it up to 6 units from its
        // center.
        const float r = radius + slot.shape.radius;
        if ((slot.shape.center - center).sqrMagnitude() <= r * r) candidates_.Set(s);
    }
}

// Marks by world-aligned bounds alone, so the result still has to go through Resolve. A turned box
// can have bounds that overlap the query's while the shapes stay apart.
void Physics2D::MarkShape(const Shape2D& query, uint32_t mask) {
    Sync();
    const Rect area = query.Bounds();
    grid_.ForEachNear(area, mask, [this](uint32_t s) { candidates_.Set(s); });
    for (uint32_t s : grid_.loose()) {
        const Slot& slot = slots_[s];
        if (slot.collider == nullptr || (slot.layerBit & mask) == 0) continue;
        if (slot.shape.Bounds().Overlaps(area)) candidates_.Set(s);
    }
}

// A capacity of 1 makes Resolve stop at the first hit, and found stays null when there is none.
Collider2D* Physics2D::First(const Shape2D& query) const {
    Collider2D* found = nullptr;
    Resolve(query, candidates_.TakeSlots(), &found, 1);
    return found;
}

std::vector<Collider2D*> Physics2D::All(const Shape2D& query) const {
    const std::span<const uint32_t> marked = candidates_.TakeSlots();
    // Every mark may turn out to be a hit, so the vector starts at that size and shrinks to the
    // count Resolve returns.
    std::vector<Collider2D*> out(marked.size());
    out.resize(Resolve(query, marked, out.data(), marked.size()));
    return out;
}

// The query must be the one the marks were made for, because the circle shortcut below trusts them
// without looking at the shape again.
int Physics2D::Fill(const Shape2D& query, std::span<Collider2D*> results) const {
    if (query.kind == Shape2D::Kind::Circle && boxes_ == 0) {
        return static_cast<int>(candidates_.TakeEntries<Collider2D>(colliderOf_, results.data(), results.size()));
    }
    return static_cast<int>(Resolve(query, candidates_.TakeSlots(), results.data(), results.size()));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
    // The sign has to go before the radii are added: -2 against a collider of radius 3 would give
    // a reach of 1 instead of 5.
    radius = std::fabs(radius);
    MarkCircle(center, radius, mask.value);
    return First(Shape2D::Circle(center, radius));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
    radius = std::fabs(radius);
    MarkCircle(center, radius, mask.value);
    return All(Shape2D::Circle(center, radius));
}

int Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
    // No room means no result, so the sync and the marking are skipped too.
    if (results.empty()) return 0;
    radius = std::fabs(radius);
    MarkCircle(center, radius, mask.value);
    // Against circles only, the broad phase has settled it: no shape to build.
    if (boxes_ == 0) {
        return static_cast<int>(candidates_.TakeEntries<Collider2D>(colliderOf_, results.data(), results.size()));
    }
    return Fill(Shape2D::Circle(center, radius), results);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    const Shape2D q = Shape2D::Box(center, size, angle);
    MarkShape(q, mask.value);
    return First(q);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    const Shape2D q = Shape2D::Box(center, size, angle);
    MarkShape(q, mask.value);
    return All(q);
}

int Physics2D::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                                  LayerMask mask) {
    if (results.empty()) return 0;
    const Shape2D q = Shape2D::Box(center, size, angle);
    MarkShape(q, mask.value);
    return Fill(q, results);
}

namespace {
// Takes two opposite corners in either order. (4, 1) and (0, 3) give lo (0, 1) and hi (4, 3),
// hence a box at (2, 2) of size (4, 2).
Shape2D AreaShape(Vector2 a, Vector2 b) {
    Vector2 lo = Vector2::Min(a, b), hi = Vector2::Max(a, b);
    return Shape2D::Box((lo + hi) * 0.5f, hi - lo);
}
}  // namespace

Collider2D* Physics2D::OverlapArea(Vector2 a, Vector2 b, LayerMask mask) {
    const Shape2D q = AreaShape(a, b);
    MarkShape(q, mask.value);
    return First(q);
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, LayerMask mask) {
    const Shape2D q = AreaShape(a, b);
    MarkShape(q, mask.value);
    return All(q);
}

int Physics2D::OverlapAreaNonAlloc(Vector2 a, Vector2 b, std::span<Collider2D*> results, LayerMask mask) {
    if (results.empty()) return 0;
    const Shape2D q = AreaShape(a, b);
    MarkShape(q, mask.value);
    return Fill(q, results);
}

// Leaves the hits in depthHits_, smallest z first, with both depth limits inclusive. It stores
// slot numbers, which hold only until a later sync renumbers the slots.
void Physics2D::CollectPoint(Vector2 point, uint32_t mask, float minDepth, float maxDepth) {
    Sync();
    depthHits_.clear();
    // Starts a new round of visits, so that a slot offered more than once gives a single hit.
    BeginVisit();
    auto test = [&](uint32_t s) {
        const Slot* slot = Visit(s, mask);
        if (slot == nullptr || slot->z < minDepth || slot->z > maxDepth || !slot->shape.ContainsPoint(point)) return;
        depthHits_.push_back({slot->z, s});
    };
    grid_.ForEachNear(Rect(point.x, point.y, 0, 0), mask, test);
    for (uint32_t s : grid_.loose()) test(s);
    // std::sort does not keep equal elements in order, so the slot number settles equal depths and
    // the order stays the same from call to call.
    std::sort(depthHits_.begin(), depthHits_.end(), [](const DepthHit& a, const DepthHit& b) {
        return a.z < b.z || (a.z == b.z && a.slot < b.slot);
    });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask, float minDepth, float maxDepth) {
    CollectPoint(point, mask.value, minDepth, maxDepth);
    // The front entry has the lowest z, and among equals the lowest slot.
    return depthHits_.empty() ? nullptr : slots_[depthHits_.front().slot].collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask, float minDepth, float maxDepth) {
    CollectPoint(point, mask.value, minDepth, maxDepth);
    std::vector<Collider2D*> result;
    result.reserve(depthHits_.size());
    for (const DepthHit& h : depthHits_) result.push_back(slots_[h.slot].collider);
    return result;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, LayerMask mask, float minDepth,
                                    float maxDepth) {
    CollectPoint(point, mask.value, minDepth, maxDepth);
    // A short buffer receives the hits with the lowest z, and the rest are dropped.
    size_t n = std::min(results.size(), depthHits_.size());
    for (size_t i = 0; i < n; ++i) results[i] = slots_[depthHits_[i].slot].collider;
    return static_cast<int>(n);
}

}  // namespace engine
