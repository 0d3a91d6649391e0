#pragma once

#include "engine/core/Scene.h"

namespace engine {

// Clones the prototype that a template reference names (`const Projectile* ProjectileType`)
// into a scene and returns the clone's matching component. Scene::Instantiate does the work:
// fields copied, references inside the tree pointed at the clone, then Awake and OnEnable.
template <class T>
T* Instantiate(Scene& scene, const T* prototype, Vector3 position, Quaternion rotation,
               Transform* parent = nullptr) {
    if (prototype == nullptr) return nullptr;
    const GameObject* source;
    if constexpr (std::is_same_v<T, GameObject>) source = prototype;
    else source = prototype->gameObject();
    GameObject* clone = scene.Instantiate(*source, position, rotation, parent);
    if constexpr (std::is_same_v<T, GameObject>) {
        return clone;
    } else {
        // The same component by its place among the components of its type.
        auto originals = source->template GetComponents<T>();
        auto copies = clone->template GetComponents<T>();
        for (size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
            if (originals[i] == prototype) return copies[i];
        }
        return clone->template GetComponent<T>();
    }
}

}  // namespace engine
