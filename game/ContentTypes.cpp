#include "game/ContentTypes.h"

#include "engine/content/TypeRegistry.h"

namespace game {

void RegisterContentTypes(engine::TypeRegistry& types) {
    // Pixel-art sprites ("Sprite" files) are known to every registry. Engine modules add their
    // registration calls here (colliders, renderers, widgets, audio kinds), then the game's
    // types, one Register<T>() per type.
    (void)types;
}

}  // namespace game
