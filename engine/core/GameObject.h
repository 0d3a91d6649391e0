/*
 * Declares the game object and defines the templates that need its full definition: component type
 * records, reference remapping for clones, and component lookups. TypeInfo::Of supplies the record
 * that Attach stores in a component, and lookups for final types compare that record's address.
 * The searches run over the component list and the transform tree, passing over destroyed
 * components.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Scene;
class World;

// A thing in the scene: a name, a layer (0..31), an active flag, a Transform and components.
// Made by Scene::CreateGameObject or Instantiate; owned by its scene.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        // Clamped so the layer can be used as a bit index in a 32-bit mask: -3 becomes 0 and 40
        // becomes 31.
        layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
        transform_->NoteChanged();  // physics keeps the layer with its copy of the placement
    }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its parents (and not destroyed).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object (and with it the hierarchy below) on or off: behaviours get OnEnable
    // or OnDisable, and switching off stops their routines.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // The world of a live scene; see Component::world.
    World& world() const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object and then its descendants, depth first; inactive objects only when
    // asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    GameObject(Scene& scene, std::string name);
    Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type, bool runLifecycle);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Kept separately from activeSelf_, which may be true while a parent is off. It starts false,
    // and Attach refreshes a behaviour at once only when this is already true.
    bool activeInHierarchy_ = false;
    bool pendingFree_ = false;
    // Not owning: it points at the first element of components_, and is null only while the
    // constructor attaches that element.
    Transform* transform_ = nullptr;
    // Owns the components in the order they were attached, transform first. Growing the vector
    // moves the owning pointers, not the components, so raw pointers handed out stay valid.
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- TypeInfo for a concrete type --------------------------------------------------------

template <class T>
TypeInfo& TypeInfo::Of() {
    static_assert(std::is_base_of_v<Component, T>, "TypeInfo is for components");
    // Built once, on first use. The record's address serves as the type's identity, so compare
    // records by address and don't copy them for that purpose.
    static TypeInfo info = [] {
        TypeInfo t;
        t.name = detail::Demangle(typeid(T).name());
        // Abstract types and those without a default constructor get no create function, which is
        // the case AddComponent by type record refuses.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = []() -> Component* { return new T(); };
        }
        if constexpr (std::is_copy_assignable_v<T>) {
            t.copy = [](Component& dst, const Component& src) {
                static_cast<T&>(dst) = static_cast<const T&>(src);
            };
        }
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            t.isBehaviour = true;
            // The type of &T::FixedUpdate names the class that declares the method. If neither T
            // nor a base between it and Behaviour overrides it, that class is Behaviour and the
            // flag is false; an override makes it true. The next two flags work the same way.
            t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
            t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
            t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        }
        return t;
    }();
    return info;
}

// Redirects a reference to its counterpart in the map, and leaves it as it was when the map has
// none. Raw pointers take the first branch; handle types with get() and a constructor from a
// pointer take the second.
template <class R>
void CloneMap::Remap(R& ref) const {
    if constexpr (std::is_pointer_v<R>) {
        using T = std::remove_pointer_t<R>;
        if (ref == nullptr) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) o = ref;
        else o = dynamic_cast<const Object*>(ref);
        if (Object* m = Find(o)) ref = dynamic_cast<T*>(m);
    } else {
        auto* p = ref.get();
        if (p == nullptr) return;
        using T = std::remove_pointer_t<decltype(p)>;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) o = p;
        else o = dynamic_cast<const Object*>(p);
        if (Object* m = Find(o)) ref = R(dynamic_cast<T*>(m));
    }
}

// ---- GameObject templates ----------------------------------------------------------------

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    static_assert(!std::is_same_v<T, Transform>, "every game object already has a Transform");
    auto c = std::make_unique<T>();
    T* raw = c.get();
    // On an active object a behaviour is refreshed inside this call, so whatever the caller sets
    // on the returned component comes after that.
    Attach(std::move(c), TypeInfo::Of<T>(), true);
    return raw;
}

// Returns the first match in attach order, or null. The object's active state is not considered.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final type: its own type record is the whole test, far
            // cheaper than a dynamic_cast (battles ask for units this way thousands of times a step).
            if (&c->type() == &TypeInfo::Of<T>()) return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Visits an object's own components before its children's. An inactive object ends the search of
// its whole branch unless inactive ones are included. With firstOnly, out must be empty on entry,
// because a non-empty list is read as a match found below.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

// Starts with this object itself and climbs to the root, so a match here wins over one on a
// parent.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

// ---- Component conveniences --------------------------------------------------------------

template <class T>
T* Component::GetComponent() const {
    // Goes through gameObject_, which Attach sets after construction, so a component's constructor
    // cannot use these lookups.
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}

}  // namespace engine
