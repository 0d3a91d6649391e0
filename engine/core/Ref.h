#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to an object (or to an interface an object implements). It resolves
// through the object table on every access, so it reads as empty the moment its object is
// destroyed, and a stale Ref can never reach another object that reuses the memory or slot.
// Keep a Ref for anything held across frames; within one call a raw pointer is fine.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT: reads like assigning null
    Ref(T* p) { Reset(p); }           // NOLINT: implicit, as with a pointer
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        handle_ = {};
        if (p == nullptr) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = p;
        } else {
            o = dynamic_cast<const Object*>(p);
        }
        if (o == nullptr || o->IsDestroyed()) {
            ptr_ = nullptr;
            return;
        }
        handle_ = o->handle();
    }

    // The object, or nullptr once it has been destroyed.
    T* get() const { return ObjectRegistry::Resolve(handle_) != nullptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Starts loading what get() and a first look at the object read (it never faults), for a
    // loop that reaches the object a few iterations later.
    void Prefetch() const {
        ObjectRegistry::Prefetch(handle_);
        __builtin_prefetch(ptr_);
    }

    // The handle this Ref was made from, even after the object has gone.
    ObjectHandle handle() const { return handle_; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_{};
};

}  // namespace engine
