#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Makes every type that content files may name known to the registry: the engine's
// (engine::RegisterContentTypes), then the game's own data assets and components, which a new
// game type joins with one Register<T>() call here. The game, the content tools and the tests
// that load the shipped content all start from this one list.
void RegisterContentTypes(engine::TypeRegistry& types);

}  // namespace game
