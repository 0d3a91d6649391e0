/*
 * Builds a game object around its Transform, adds components, and hands activation and destruction
 * to the scene. The constructor and both ways of adding a component go through Attach, which sets
 * the back pointers before any lifecycle work starts.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    // transform_ is still null here, so Attach makes this component its own transform; the field
    // is set just after.
    Attach(std::move(t), TypeInfo::Of<Transform>(), false);
    transform_ = static_cast<Transform*>(components_.front().get());
}

GameObject::~GameObject() = default;

World& GameObject::world() const { return *scene_->world(); }

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    // Switching on below an inactive parent passes false down: the object's own flag changes, but
    // it stays inactive in the hierarchy.
    bool parentActive = p == nullptr || p->gameObject()->activeInHierarchy();
    scene_->PropagateActive(this, parentActive && active);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (type.create == nullptr) {
        if (scene_->live()) world().log().Error("Cannot add component " + type.name + ": it cannot be created");
        return nullptr;
    }
    return Attach(std::unique_ptr<Component>(type.create()), type, true);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type, bool runLifecycle) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // The first component of every game object is its transform.
    raw->transform_ = transform_ != nullptr ? transform_ : static_cast<Transform*>(raw);
    raw->type_ = &type;
    components_.push_back(std::move(c));
    // The cast relies on the type record, so type must describe the component's real class.
    if (runLifecycle && activeInHierarchy_ && type.isBehaviour) {
        static_cast<Behaviour*>(raw)->RefreshLive();
    }
    return raw;
}

void Destroy(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->scene().Destroy(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->gameObject()->scene().Destroy(c);
    }
}

}  // namespace engine
