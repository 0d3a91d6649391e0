#pragma once

#include <cstdint>

namespace engine {

// A stable handle to an object: a slot in the object table and the generation of that slot.
// A handle whose slot has moved on to a later generation names nothing, so a stale handle can
// never reach a different object that happens to reuse the slot. The table itself is
// ObjectRegistry (Object.h); Ref wraps a handle with the pointer it resolves to.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never used by a live object: the empty handle
    constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine
