/*
 * Registers both collider classes with the given registry; a further collider class needs its own
 * line here.
 */
#include "engine/physics/PhysicsContentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void RegisterPhysicsContentTypes(TypeRegistry& types) {
    types.Register<CircleCollider2D>();
    types.Register<BoxCollider2D>();
}

}  // namespace engine
