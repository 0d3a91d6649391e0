#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/ObjectPool.h"

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool inUse = false;
};
// The object table's storage (see ObjectRegistry); slot 0 is never handed out.
extern std::vector<ObjectSlot> objectSlots;
extern std::vector<uint32_t> freeObjectSlots;
}  // namespace detail

// The table from handles to live objects. Objects register on construction; destroying an
// object bumps its slot's generation at once (every handle to it reads as empty), and the slot
// is reused only after the object's memory is freed. Single-threaded, like the whole scene.
class ObjectRegistry {
public:
    static ObjectHandle Register(Object* object);
    static void Invalidate(ObjectHandle handle);  // the object is destroyed: handles go empty
    static void Release(ObjectHandle handle);     // the object's memory is gone: reuse the slot
    static Object* Resolve(ObjectHandle handle) {
        const auto& slots = detail::objectSlots;
        if (handle.index >= slots.size()) return nullptr;
        const detail::ObjectSlot& s = slots[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    // Starts loading the table entry that Resolve reads (it never faults), for a loop that
    // resolves a handle a few iterations later.
    static void Prefetch(ObjectHandle handle) {
        const auto& slots = detail::objectSlots;
        if (handle.index < slots.size()) __builtin_prefetch(&slots[handle.index]);
    }
    static size_t LiveCount();
};

// The base of every scene object and component. Owned by its scene or game object; see Ref
// for holding on to one across frames.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come from the object pool (see ObjectPool.h); the sized delete gets the size of
    // the most derived type through the virtual destructor.
    static void* operator new(std::size_t size) { return detail::AllocateObject(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { detail::FreeObject(memory, size); }
    // Over-aligned types keep to the general heap, which honours their alignment.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* memory, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(memory, align);
    }

    ObjectHandle handle() const { return handle_; }
    // A number that identifies this object for the whole run (never reused while it lives).
    uint64_t GetInstanceID() const {
        return (uint64_t{handle_.generation} << 32) | handle_.index;
    }
    // True from the moment Destroy is called on this object (or on its game object).
    bool IsDestroyed() const { return destroyed_; }

protected:
    // Marks the object destroyed: handles to it go empty at once. The memory stays until the
    // owner frees it (at the end of the frame).
    void MarkDestroyed();

private:
    ObjectHandle handle_;
    bool destroyed_ = false;
};

// True when the object exists and has not been destroyed; the test game code uses for
// "is this reference still good".
inline bool IsAlive(const Object* o) { return o != nullptr && !o->IsDestroyed(); }

}  // namespace engine
