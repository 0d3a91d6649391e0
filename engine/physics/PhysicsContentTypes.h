#pragma once

namespace engine {

class TypeRegistry;

// Makes the colliders known to content: CircleCollider2D and BoxCollider2D.
void RegisterPhysicsContentTypes(TypeRegistry& types);

}  // namespace engine
