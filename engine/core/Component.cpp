/*
 * Forwards name, scene and world to the owning game object, which must be set; only hasWorld()
 * accepts a null one, returning false.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

const std::string& Component::name() const { return gameObject_->name(); }

Scene& Component::scene() const { return gameObject_->scene(); }

World& Component::world() const { return gameObject_->world(); }

bool Component::hasWorld() const { return gameObject_ != nullptr && gameObject_->scene().live(); }

}  // namespace engine
