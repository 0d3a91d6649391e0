/*
 * Brings the slot copies that queries and contacts read up to date with the colliders. SyncChanges
 * picks the way: a few changed transforms are refreshed one by one through RefreshTransform and
 * RefreshSlot, while many lead to FullRefresh, which re-reads all slots and rebuilds the grid.
 * FullRefresh also closes holes left by null colliders, so slot numbers kept from before it may no
 * longer be valid.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

// Physics2D: keeping each collider's copy (its shape, depth, layer, trigger flag and grid entry)
// current with its transform, from the scene's list of changed transforms.

namespace engine {

// Needs a slot with a collider, as it dereferences it unchecked. The layer must be from 0 to 31
// for the shift to be defined.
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
        // Compares exact types, so a new collider class has to be added here or its moves go
        // unnoticed.
        if (type != circle && type != box) continue;
        auto* c = static_cast<Collider2D*>(comp.get());
        // Colliders that hold no slot in this world have no copy to refresh.
        if (c->physics_ == this && c->slot_ != Collider2D::kNoSlot) RefreshSlot(c->slot_);
    }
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
    // Each query walks the whole loose list, so a long one calls for a rebuild even if few
    // transforms changed this time.
    if (grid_.loose().size() > many) FullRefresh();
}

void Physics2D::FullRefresh() {
    // Everything is read again below, so the pending changes have nothing to add.
    world().scene().DiscardTransformChanges();
    // Slides the live slots down in order, keeping enabling order: with slot 1 empty, slot 2
    // becomes 1. As w never passes r, no unread slot is overwritten. The loop further down relies
    // on no null collider being left.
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
        candidates_.Fit(slots_.size());
        holes_ = 0;
    }
    items_.resize(slots_.size());
    // The colliders, their objects and transforms lie apart in memory: each is asked for a few
    // slots ahead, the transform once its collider has arrived.
    constexpr size_t kAhead = 8;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const auto* collider = reinterpret_cast<const char*>(slots_[i + kAhead].collider);
            __builtin_prefetch(collider);
            __builtin_prefetch(collider + 64);
            __builtin_prefetch(slots_[i + kAhead].gameObject);
        }
        if (i + kAhead / 2 < count) __builtin_prefetch(slots_[i + kAhead / 2].collider->transform());
        Slot& slot = slots_[i];
        ReadSlot(slot);
        // An item's index is its slot number, so items_ must stay parallel to slots_.
        items_[i] = {slot.shape.center, slot.shape.radius, slot.shape.Bounds(), slot.layerBit};
    }
    grid_.Build(items_);
    fullRefreshDue_ = false;
}

}  // namespace engine
