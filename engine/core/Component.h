#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class World;

// A part of a game object. Owned by its game object; freed at the end of the frame in which it
// (or its game object) was destroyed. Copying a component copies its fields but never its
// identity or its place in the scene (that is how Instantiate clones a tree).
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const TypeInfo& type() const { return *type_; }

    Scene& scene() const;
    // The world this component lives in. Only components of a live scene have one; calling
    // this on a prototype (a template's dormant copy) is a programming error.
    World& world() const;
    bool hasWorld() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;

protected:
    Component() = default;
    Component(const Component&) : Object() {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    // Its game object's, kept here as well: read in every hot loop, one pointer fewer to follow.
    Transform* transform_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

}  // namespace engine
