#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The types of the game between battles (results, offerings, renown, unlocks, the crisis page,
// artifacts and the title screen), registered after the rest of the game's.
void RegisterProgressionContentTypes(engine::TypeRegistry& types);

}  // namespace game
