#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

// The system itself: colliders joining and leaving, the settings, and the step. The rest of its
// work is split by job: Physics2DSync.cpp keeps the copies of the colliders current,
// Physics2DQueries.cpp and Physics2DRaycasts.cpp answer queries, Physics2DContacts.cpp finds
// trigger contacts and sends their callbacks.

namespace engine {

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
    candidates_.Fit(slots_.size());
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
    if (slot.contacts > 0) EndContactsOf(slot.id);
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


void Physics2D::BeginVisit() {
    visitStamp_.resize(slots_.size(), 0);
    if (++stamp_ == 0) {  // wrapped: old marks would read as this visit's
        std::fill(visitStamp_.begin(), visitStamp_.end(), 0);
        stamp_ = 1;
    }
}

// ---- Stepping ----------------------------------------------------------------------------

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

}  // namespace engine
