/*
 * Gives each object a numbered slot and takes it back in two stages. Construction registers the
 * object, MarkDestroyed bumps the slot's generation so that handles stop resolving while the
 * memory remains, and the destructor releases the slot for reuse. An object deleted without
 * MarkDestroyed gets its bump in Release instead, so stale handles fail either way.
 */
#include "engine/core/Object.h"

#include <string>

#include "engine/core/Check.h"

namespace engine {

namespace detail {
// Starts with one slot so that the first object gets index 1. The empty handle, index 0 and
// generation 0, then meets generation 1 and resolves to nothing.
std::vector<ObjectSlot> objectSlots(1);
std::vector<uint32_t> freeObjectSlots;
}  // namespace detail

using detail::ObjectSlot;
namespace {
std::vector<ObjectSlot>& slots_ = detail::objectSlots;
std::vector<uint32_t>& free_ = detail::freeObjectSlots;
}  // namespace

ObjectHandle ObjectRegistry::Register(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(ObjectSlot{});
    }
    ObjectSlot& s = slots_[index];
    s.object = object;
    s.inUse = true;
    return {index, s.generation};
}

void ObjectRegistry::Invalidate(ObjectHandle handle) {
    if (handle.index >= slots_.size()) return;
    ObjectSlot& s = slots_[handle.index];
    // A repeated call carries an old generation and stops here, so it cannot invalidate a later
    // owner of the slot.
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // A wrap past the largest value skips 0, which belongs to the empty handle.
    if (++s.generation == 0) s.generation = 1;
}

void ObjectRegistry::Release(ObjectHandle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return;
    ObjectSlot& s = slots_[handle.index];
    // Pushing one index onto the free list twice would give two objects the same slot.
    if (!s.inUse) return;
    if (s.generation == handle.generation) {  // freed without being destroyed first
        if (++s.generation == 0) s.generation = 1;
    }
    s.object = nullptr;
    s.inUse = false;
    free_.push_back(handle.index);
}

size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    for (const ObjectSlot& s : slots_) n += s.object != nullptr ? 1 : 0;
    return n;
}

Object::Object() : handle_(ObjectRegistry::Register(this)) {}

// An object's handle names its own slot: itself while it lives, nothing once it is destroyed.
// Anything else means the slot was released or reused under it.
#define ENGINE_CHECK_OWN_SLOT()                                                                            \
    ENGINE_CHECK(ObjectRegistry::Resolve(handle_) == (destroyed_ ? nullptr : this) &&                      \
                     handle_.index < detail::objectSlots.size() && detail::objectSlots[handle_.index].inUse, \
                 "the object table's slot " + std::to_string(handle_.index) + " (generation " +              \
                     std::to_string(handle_.generation) + ") does not name this " +                          \
                     (destroyed_ ? "destroyed" : "live") + " object")

Object::~Object() {
    ENGINE_CHECK_OWN_SLOT();
    ObjectRegistry::Release(handle_);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    // Must come before the flag is set: the check expects a live object's handle to resolve to it.
    ENGINE_CHECK_OWN_SLOT();
    destroyed_ = true;
    ObjectRegistry::Invalidate(handle_);
}

#undef ENGINE_CHECK_OWN_SLOT

}  // namespace engine
