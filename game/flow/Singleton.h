#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// The scene holds one instance of each singleton component. Called from Awake: registers the
// component in its class's Instance, or destroys it when another live instance is registered
// (returning false, so Awake stops there).
template <class T>
bool RegisterSingleton(T* self, engine::Ref<T>& instance) {
    if (instance && instance.get() != self) {
        engine::Destroy(self);
        return false;
    }
    instance = self;
    return true;
}

// Called from OnDestroy: forgets the registration if it is this component's.
template <class T>
void ClearSingleton(const T* self, engine::Ref<T>& instance) {
    if (instance.handle() == self->handle()) instance = nullptr;
}

}  // namespace game
