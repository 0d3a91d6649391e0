#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Component;
class Behaviour;
class Object;

// Maps objects of a cloned tree to their clones, so references inside the tree can be pointed
// at the copy (a reference to a child of the original points to the clone's child).
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }
    // The clone of an object of the original tree, or nullptr for an object outside it.
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    // Points a reference (Ref<T> or T*) that names an object of the original tree at its clone.
    template <class R>
    void Remap(R& ref) const;

private:
    std::unordered_map<const Object*, Object*> map_;
};

// What the engine knows about a component type: how to make one, how to copy one (for
// Instantiate), which per-frame hooks it overrides (so only those are called), and where the
// content layer keeps its field descriptions.
struct TypeInfo {
    std::string name;
    Component* (*create)() = nullptr;                          // null for abstract types
    void (*copy)(Component& dst, const Component& src) = nullptr;  // null: cannot be cloned
    // Points references inside a cloned tree at the clone; filled by the content layer.
    void (*remap)(Component& c, const CloneMap& map) = nullptr;
    bool isBehaviour = false;
    bool hasFixedUpdate = false;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    const void* reflection = nullptr;  // the content layer's field description, if any

    template <class T>
    static TypeInfo& Of();
};

namespace detail {
std::string Demangle(const char* mangled);
}  // namespace detail

}  // namespace engine
