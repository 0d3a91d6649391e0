#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace engine {

namespace {

bool PairLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return a1 < a2 || (a1 == a2 && b1 < b2);
}

}  // namespace

Physics2D::Physics2D(World& world) : WorldSystem(world) {}

Physics2D::~Physics2D() {
    // Normally every collider has left with the scene before the systems go.
    for (Slot& s : slots_) {
        if (s.collider == nullptr) continue;
        s.collider->physics_ = nullptr;
        s.collider->slot_ = Collider2D::kNoSlot;
        s.collider->transform()->RemoveTracking();
    }
}

// ---- Colliders ---------------------------------------------------------------------------

void Physics2D::ReadSlot(Slot& slot) {
    Collider2D& c = *slot.collider;
    Transform& t = *c.transform();
    const Vector3 p = t.position();
    slot.shape = c.ComputeShape(t, p);
    slot.z = p.z;
    slot.layer = slot.gameObject->layer();
    slot.layerBit = 1u << slot.layer;
    slot.trigger = c.isTrigger;
}

void Physics2D::Register(Collider2D& c) {
    if (c.slot_ != Collider2D::kNoSlot) return;
    Slot slot;
    slot.collider = &c;
    slot.gameObject = c.gameObject();
    slot.id = nextId_++;
    ReadSlot(slot);
    c.slot_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back(slot);
    colliderOf_.push_back(&c);
    FitBits();
    isBox_.push_back(slot.shape.kind == Shape2D::Kind::Box);
    boxes_ += isBox_.back();
    ++live_;
    c.transform()->AddTracking();
    grid_.Detach(c.slot_, false);
}

void Physics2D::Unregister(Collider2D& c) {
    if (c.slot_ == Collider2D::kNoSlot) return;
    const uint32_t s = c.slot_;
    Slot& slot = slots_[s];
    if (slot.contacts > 0) EndContactsOf(c, slot.id);
    grid_.Detach(s, true);
    c.transform()->RemoveTracking();
    slot = Slot{};
    colliderOf_[s] = nullptr;
    boxes_ -= isBox_[s];
    isBox_[s] = 0;
    c.slot_ = Collider2D::kNoSlot;
    ++holes_;
    --live_;
}

void Physics2D::SyncCollider(Collider2D& c) {
    if (c.slot_ != Collider2D::kNoSlot && c.physics_ == this) RefreshSlot(c.slot_);
}

void Physics2D::SetCellSize(float size) {
    grid_.SetCellSize(size);
    fullRefreshDue_ = true;
}

void Physics2D::FitBits() {
    // Kept to the number of slots here, where that changes, so that queries need not look. The
    // gathers leave every word they read at zero, so the words kept are clear.
    constexpr size_t kPerWord = BroadPhaseGrid::kSlotsPerWord;
    bits_.resize(2 * ((slots_.size() + kPerWord - 1) / kPerWord), 0);  // two halves a word
}

// ---- Keeping copies current --------------------------------------------------------------

void Physics2D::RefreshSlot(uint32_t s) {
    ReadSlot(slots_[s]);
    grid_.Detach(s, false);
}

void Physics2D::RefreshTransform(Transform& t) {
    static const TypeInfo* circle = &TypeInfo::Of<CircleCollider2D>();
    static const TypeInfo* box = &TypeInfo::Of<BoxCollider2D>();
    const auto& components = t.gameObject()->components();
    for (const auto& comp : components) {
        const TypeInfo* type = &comp->type();
        if (type != circle && type != box) continue;
        auto* c = static_cast<Collider2D*>(comp.get());
        if (c->physics_ == this && c->slot_ != Collider2D::kNoSlot) RefreshSlot(c->slot_);
    }
}

void Physics2D::Sync() {
    // Between steps most queries find nothing to do: that is decided here, small enough to sit
    // in each query, and the work itself is left to SyncChanges.
    if (!fullRefreshDue_ && world().scene().pendingTransformChanges() == 0 && grid_.loose().size() <= ManyChanges()) {
        return;
    }
    SyncChanges();
}

void Physics2D::SyncChanges() {
    Scene& scene = world().scene();
    const size_t many = ManyChanges();
    if (fullRefreshDue_ || scene.pendingTransformChanges() > many) {
        FullRefresh();
        return;
    }
    if (scene.pendingTransformChanges() != 0) {
        scene.DrainTransformChanges([this](Transform& t) { RefreshTransform(t); });
    }
    if (grid_.loose().size() > many) FullRefresh();
}

void Physics2D::FullRefresh() {
    world().scene().DiscardTransformChanges();
    if (holes_ > 0) {
        size_t w = 0;
        for (size_t r = 0; r < slots_.size(); ++r) {
            if (slots_[r].collider == nullptr) continue;
            if (w != r) {
                slots_[w] = slots_[r];
                colliderOf_[w] = colliderOf_[r];
                isBox_[w] = isBox_[r];
            }
            slots_[w].collider->slot_ = static_cast<uint32_t>(w);
            ++w;
        }
        slots_.resize(w);
        colliderOf_.resize(w);
        isBox_.resize(w);
        FitBits();
        holes_ = 0;
    }
    items_.resize(slots_.size());
    // The colliders lie apart from their slots: ask for their memory a few ahead, the
    // collider first and its transform once the collider is at hand.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i + 2 * kAhead < slots_.size()) {
            const Slot& ahead = slots_[i + 2 * kAhead];
            __builtin_prefetch(ahead.collider);
            __builtin_prefetch(ahead.gameObject);
        }
        if (i + kAhead < slots_.size()) slots_[i + kAhead].collider->transform()->Prefetch();
        Slot& slot = slots_[i];
        ReadSlot(slot);
        items_[i] = {slot.shape.center, slot.shape.radius, slot.shape.Bounds(), slot.layerBit};
    }
    grid_.Build(items_);
    fullRefreshDue_ = false;
}

// ---- Queries -----------------------------------------------------------------------------

namespace {

// The gathers read each word with its spare bits set (see BroadPhaseGrid::kSlotsPerWord). Most
// words hold a few slots, so four turns are taken from each without a branch, each taking the
// lowest bit left: with four spare bits there always is one, so the bit search needs no care for
// an empty word. The turns that land on spare bits (lowest first, after the slots) write past
// the ones that count, and are written over; as many turns counted as spare bits are left. A
// fuller word takes four more turns under one branch (cheaper than a loop, whose end is hard to
// foretell) and a loop only past eight.
constexpr uint32_t kPerWord = BroadPhaseGrid::kSlotsPerWord;
constexpr uint64_t kSpare = BroadPhaseGrid::kSpareBits;
static_assert(kPerWord == 60 && kSpare >> kPerWord == 0xF, "four turns need four spare bits on top");
// Bits set in each value of four bits (counting bits is a library call on the baseline set).
constexpr uint8_t kBitsIn[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Writes value(bit) for each slot bit set in a word of the bit set, lowest first, to out, and
// returns how many: the turns described above. Up to four places past those may be written.
template <class T, class F>
size_t TakeSlots(uint64_t word, T* out, F value) {
    word |= kSpare;
    for (int k = 0; k < 4; ++k) {
        out[k] = value(__builtin_ctzll(word));  // word is never 0 here
        word &= word - 1;
    }
    size_t n = kBitsIn[word >> kPerWord];
    if ((word & ~kSpare) == 0) return n;
    for (int k = 0; k < 4; ++k) {
        out[n + static_cast<size_t>(k)] = value(__builtin_ctzll(word));
        word &= word - 1;
    }
    n += kBitsIn[word >> kPerWord];
    for (word &= ~kSpare; word != 0; word &= word - 1) out[n++] = value(std::countr_zero(word));
    return n;
}

// A word of the bit set from its two halves, which are cleared.
uint64_t TakeWord(uint32_t* halves) {
    const uint64_t word = halves[0] | uint64_t{halves[1]} << 32;
    halves[0] = 0;
    halves[1] = 0;
    return word;
}

}  // namespace

size_t Physics2D::GatherMarked() const {
    // The marked slots in order. Only numbers are written here: the colliders are looked up
    // afterwards, all at once. Each word is cleared as it is read, ready for the next query.
    const size_t words = bits_.size() / 2;
    marked_.resize(words * kPerWord + 4);
    uint32_t* out = marked_.data();
    uint32_t* bits = bits_.data();
    size_t found = 0;
    for (size_t w = 0; w < words; ++w) {
        const auto base = static_cast<uint32_t>(w * kPerWord);
        found += TakeSlots(TakeWord(bits + 2 * w), out + found, [base](int bit) { return base + static_cast<uint32_t>(bit); });
    }
    return found;
}

size_t Physics2D::GatherColliders(Collider2D** out, size_t capacity) const {
    // As GatherMarked, but straight to the colliders (a circle against circles needs no more
    // test). A turn on a spare bit reads a collider among the next word's first slots; the
    // words near the end, where those may be missing, take the careful loop below. Words are
    // cleared as they are read.
    const size_t words = bits_.size() / 2;
    if (words == 0 || capacity == 0) {
        std::fill(bits_.begin(), bits_.end(), 0);
        return 0;
    }
    Collider2D* const* here = colliderOf_.data();
    uint32_t* bits = bits_.data();
    uint32_t* const end = bits + 2 * words;
    // The words whose turns stay inside colliderOf_ (64 places from their start).
    const size_t slots = colliderOf_.size();
    uint32_t* const roomyEnd = bits + 2 * (slots >= 64 ? std::min(words, (slots - 64) / kPerWord + 1) : 0);
    Collider2D** at = out;
    // A word writes at most 60 + 4 places, so while that many are left for each word of a run
    // the run needs no look at the room left.
    for (;;) {
        const size_t room = capacity - static_cast<size_t>(at - out);
        const size_t run = std::min(static_cast<size_t>(roomyEnd - bits) / 2, room / (4 + kPerWord));
        if (run == 0) break;
        for (uint32_t* const runEnd = bits + 2 * run; bits != runEnd; bits += 2, here += kPerWord) {
            at += TakeSlots(TakeWord(bits), at, [here](int bit) { return here[bit]; });
        }
    }
    size_t found = static_cast<size_t>(at - out);
    for (; bits != end; bits += 2, here += kPerWord) {
        for (uint64_t word = TakeWord(bits); word != 0 && found < capacity; word &= word - 1) {
            out[found++] = here[std::countr_zero(word)];
        }
    }
    return found;
}

size_t Physics2D::Resolve(const Shape2D& query, size_t marked, Collider2D** out, size_t capacity) const {
    const uint32_t* m = marked_.data();
    Collider2D* const* colliders = colliderOf_.data();
    // A circle against a circle was settled exactly by the broad phase.
    const bool exactAll = query.kind != Shape2D::Kind::Circle;
    if (!exactAll && boxes_ == 0) {
        const size_t n = std::min(marked, capacity);
        for (size_t i = 0; i < n; ++i) out[i] = colliders[m[i]];
        return n;
    }
    size_t n = 0;
    for (size_t i = 0; i < marked && n < capacity; ++i) {
        const uint32_t s = m[i];
        if ((exactAll || isBox_[s] != 0) && !Overlaps(query, slots_[s].shape)) continue;
        out[n++] = colliders[s];
    }
    return n;
}

void Physics2D::MarkCircle(Vector2 center, float radius, uint32_t mask) {
    Sync();
    grid_.MarkCircle(center, radius, mask, bits_.data());
    for (uint32_t s : grid_.loose()) {
        const Slot& slot = slots_[s];
        if (slot.collider == nullptr || (slot.layerBit & mask) == 0) continue;
        float r = radius + slot.shape.radius;
        if ((slot.shape.center - center).sqrMagnitude() <= r * r) bits_[BroadPhaseGrid::HalfOf(s)] |= BroadPhaseGrid::BitOf(s);
    }
}

void Physics2D::MarkShape(const Shape2D& query, uint32_t mask) {
    Sync();
    const Rect area = query.Bounds();
    grid_.ForEachNear(area, mask, [this](uint32_t s) { bits_[BroadPhaseGrid::HalfOf(s)] |= BroadPhaseGrid::BitOf(s); });
    for (uint32_t s : grid_.loose()) {
        const Slot& slot = slots_[s];
        if (slot.collider == nullptr || (slot.layerBit & mask) == 0) continue;
        if (slot.shape.Bounds().Overlaps(area)) bits_[BroadPhaseGrid::HalfOf(s)] |= BroadPhaseGrid::BitOf(s);
    }
}

Collider2D* Physics2D::First(const Shape2D& query) const {
    Collider2D* found = nullptr;
    Resolve(query, GatherMarked(), &found, 1);
    return found;
}

std::vector<Collider2D*> Physics2D::All(const Shape2D& query) const {
    const size_t marked = GatherMarked();
    std::vector<Collider2D*> out(marked);
    out.resize(Resolve(query, marked, out.data(), marked));
    return out;
}

int Physics2D::Fill(const Shape2D& query, std::span<Collider2D*> results) const {
    if (query.kind == Shape2D::Kind::Circle && boxes_ == 0) {
        return static_cast<int>(GatherColliders(results.data(), results.size()));
    }
    return static_cast<int>(Resolve(query, GatherMarked(), results.data(), results.size()));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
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
    if (results.empty()) return 0;
    radius = std::fabs(radius);
    MarkCircle(center, radius, mask.value);
    // Against circles only, the broad phase has settled it: no shape to build.
    if (boxes_ == 0) return static_cast<int>(GatherColliders(results.data(), results.size()));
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

void Physics2D::BeginVisit() {
    visitStamp_.resize(slots_.size(), 0);
    if (++stamp_ == 0) {  // wrapped: old marks would read as this visit's
        std::fill(visitStamp_.begin(), visitStamp_.end(), 0);
        stamp_ = 1;
    }
}

void Physics2D::CollectPoint(Vector2 point, uint32_t mask, float minDepth, float maxDepth) {
    Sync();
    depthHits_.clear();
    BeginVisit();
    auto test = [&](uint32_t s) {
        if (visitStamp_[s] == stamp_) return;
        visitStamp_[s] = stamp_;
        const Slot& slot = slots_[s];
        if (slot.collider == nullptr || (slot.layerBit & mask) == 0) return;
        if (slot.z < minDepth || slot.z > maxDepth || !slot.shape.ContainsPoint(point)) return;
        depthHits_.push_back({slot.z, s});
    };
    grid_.ForEachNear(Rect(point.x, point.y, 0, 0), mask, test);
    for (uint32_t s : grid_.loose()) test(s);
    std::sort(depthHits_.begin(), depthHits_.end(), [](const DepthHit& a, const DepthHit& b) {
        return a.z < b.z || (a.z == b.z && a.slot < b.slot);
    });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask, float minDepth, float maxDepth) {
    CollectPoint(point, mask.value, minDepth, maxDepth);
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
    size_t n = std::min(results.size(), depthHits_.size());
    for (size_t i = 0; i < n; ++i) results[i] = slots_[depthHits_[i].slot].collider;
    return static_cast<int>(n);
}

void Physics2D::CollectRay(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    Sync();
    rayHits_.clear();
    float len = direction.magnitude();
    if (!(len > 1e-12f) || !(distance >= 0.0f)) return;
    const Vector2 dir = direction / len;
    BeginVisit();
    auto test = [&](uint32_t s) {
        if (visitStamp_[s] == stamp_) return;
        visitStamp_[s] = stamp_;
        const Slot& slot = slots_[s];
        if (slot.collider == nullptr || (slot.layerBit & mask) == 0) return;
        RayHit2D hit;
        if (engine::Raycast(slot.shape, origin, dir, distance, hit)) rayHits_.push_back({hit.distance, s, hit.normal});
    };
    // Walk the grid only over the part of the ray inside the area it covers.
    Rect cov = grid_.coverage();
    float t0 = 0.0f, t1 = distance;
    const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
    const float lo[2] = {cov.x, cov.y}, hi[2] = {cov.xMax(), cov.yMax()};
    bool inside = cov.width > 0.0f || cov.height > 0.0f;
    for (int i = 0; i < 2 && inside; ++i) {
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
    if (inside) grid_.ForEachAlongSegment(origin + dir * t0, origin + dir * t1, mask, test);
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
    h.point = origin + direction.normalized() * hitDistance;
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
    size_t n = std::min(results.size(), rayHits_.size());
    for (size_t i = 0; i < n; ++i) {
        const RayCandidate& r = rayHits_[i];
        results[i] = MakeHit(slots_[r.slot].collider, origin, direction, distance, r.distance, r.normal);
    }
    return static_cast<int>(n);
}

// ---- Stepping and contacts ---------------------------------------------------------------

void Physics2D::OnFixedStep() {
    if (mode_ == SimulationMode2D::Automatic) Simulate(world().time().fixedDeltaTime);
}

void Physics2D::OnRender() {
    // Exits of colliders that went away during the frame, before their memory is freed.
    if (pendingExits_.empty() || dispatching_) return;
    dispatching_ = true;
    DeliverPendingExits();
    dispatching_ = false;
}

bool Physics2D::Simulate(float dt) {
    if (stepping_ || dispatching_) {
        world().log().Warning("Physics2D.Simulate was called from a trigger callback; the call is ignored");
        return false;
    }
    if (!(dt > 0.0f)) return false;
    stepping_ = true;
    FullRefresh();
    FindContacts();
    ++stepCount_;
    stepping_ = false;
    Dispatch();
    return true;
}

void Physics2D::FindContacts() {
    found_.clear();
    const Layers& layers = world().layers();
    for (uint32_t s = 0; s < slots_.size(); ++s) {
        const Slot& a = slots_[s];
        if (a.collider == nullptr || !a.trigger) continue;
        BeginVisit();
        auto consider = [&](uint32_t o) {
            if (o == s || visitStamp_[o] == stamp_) return;
            visitStamp_[o] = stamp_;
            const Slot& b = slots_[o];
            if (b.collider == nullptr || (b.trigger && o < s)) return;  // a trigger pair is taken once
            if (b.gameObject == a.gameObject || !layers.Collides(a.layer, b.layer)) return;
            if (!Overlaps(a.shape, b.shape)) return;
            Contact c;
            bool aFirst = a.id < b.id;
            c.idA = aFirst ? a.id : b.id;
            c.idB = aFirst ? b.id : a.id;
            c.a = aFirst ? a.collider : b.collider;
            c.b = aFirst ? b.collider : a.collider;
            found_.push_back(c);
        };
        grid_.ForEachNear(a.shape.Bounds(), 0xFFFFFFFFu, consider);
        for (uint32_t o : grid_.loose()) consider(o);
    }
    std::sort(found_.begin(), found_.end(),
              [](const Contact& x, const Contact& y) { return PairLess(x.idA, x.idB, y.idA, y.idB); });

    // Compare with the contacts of the last step: both lists are sorted by pair.
    merged_.clear();
    enters_.clear();
    auto event = [](const Contact& c) {
        ContactEvent e;
        e.idA = c.idA;
        e.idB = c.idB;
        e.objectA = c.a->gameObject();
        e.objectB = c.b->gameObject();
        e.a = c.a;
        e.b = c.b;
        return e;
    };
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        bool takeOld = j == found_.size() ||
                       (i < contacts_.size() && PairLess(contacts_[i].idA, contacts_[i].idB, found_[j].idA, found_[j].idB));
        bool takeNew = i == contacts_.size() ||
                       (j < found_.size() && PairLess(found_[j].idA, found_[j].idB, contacts_[i].idA, contacts_[i].idB));
        if (takeOld) {
            if (contacts_[i].announced) pendingExits_.push_back(event(contacts_[i]));
            ++i;
        } else if (takeNew) {
            merged_.push_back(found_[j]);
            enters_.push_back(event(found_[j]));
            ++j;
        } else {
            merged_.push_back(contacts_[i]);
            ++i;
            ++j;
        }
    }
    contacts_.swap(merged_);
    for (Slot& slot : slots_) slot.contacts = 0;
    for (const Contact& c : contacts_) {
        ++slots_[c.a->slot_].contacts;
        ++slots_[c.b->slot_].contacts;
    }
}

void Physics2D::EndContactsOf(const Collider2D& c, uint64_t id) {
    // The slot counts of the other sides stay as they are until the next step: a count that is
    // too high only costs a look through the list.
    std::erase_if(contacts_, [&](const Contact& k) {
        if (k.idA != id && k.idB != id) return false;
        if (k.announced) {
            ContactEvent e;
            e.idA = k.idA;
            e.idB = k.idB;
            e.objectA = k.a->gameObject();
            e.objectB = k.b->gameObject();
            e.a = k.a;
            e.b = k.b;
            pendingExits_.push_back(e);
        }
        return true;
    });
    (void)c;
}

Physics2D::Contact* Physics2D::FindContact(uint64_t idA, uint64_t idB) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::pair{idA, idB},
                               [](const Contact& k, const std::pair<uint64_t, uint64_t>& p) {
                                   return PairLess(k.idA, k.idB, p.first, p.second);
                               });
    if (it == contacts_.end() || it->idA != idA || it->idB != idB) return nullptr;
    return &*it;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physics_ != this || b.physics_ != this || a.slot_ == Collider2D::kNoSlot || b.slot_ == Collider2D::kNoSlot) {
        return false;
    }
    uint64_t ia = slots_[a.slot_].id, ib = slots_[b.slot_].id;
    if (ia > ib) std::swap(ia, ib);
    return const_cast<Physics2D*>(this)->FindContact(ia, ib) != nullptr;
}

void Physics2D::Dispatch() {
    dispatching_ = true;
    DeliverPendingExits();
    for (size_t i = 0; i < enters_.size(); ++i) {
        ContactEvent e = enters_[i];
        Contact* c = FindContact(e.idA, e.idB);
        if (c == nullptr) continue;  // ended before its enter went out: neither is sent
        c->announced = true;
        Deliver(e.objectA, e.b, true);
        Deliver(e.objectB, e.a, true);
    }
    enters_.clear();
    DeliverPendingExits();
    dispatching_ = false;
}

void Physics2D::DeliverPendingExits() {
    while (!pendingExits_.empty()) {
        delivering_.clear();
        delivering_.swap(pendingExits_);
        for (const ContactEvent& e : delivering_) {
            Deliver(e.objectA, e.b, false);
            Deliver(e.objectB, e.a, false);
        }
    }
    delivering_.clear();
}

void Physics2D::Deliver(const Ref<GameObject>& receiver, Collider2D* other, bool enter) {
    GameObject* go = receiver.get();
    if (go == nullptr) return;
    const size_t n = go->components().size();
    for (size_t i = 0; i < n; ++i) {
        go = receiver.get();  // a callback may have destroyed it
        if (go == nullptr || !go->activeInHierarchy()) return;
        Component* comp = go->components()[i].get();
        if (!comp->type().isBehaviour) continue;
        auto* b = static_cast<Behaviour*>(comp);
        if (!b->isActiveAndEnabled()) continue;
        if (enter) {
            b->OnTriggerEnter2D(other);
        } else {
            b->OnTriggerExit2D(other);
        }
    }
}

}  // namespace engine
