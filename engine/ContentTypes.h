#pragma once

namespace engine {

class TypeRegistry;

// Makes every engine type content may name known to the registry, one module after another:
// audio (AudioSource, sound effects and music), rendering, the interface, colliders and
// steering. Pixel-art sprites ("Sprite" files) every registry knows from the start. The game
// calls this before registering its own types (game::RegisterContentTypes); a tool or test
// that only needs the engine calls it alone.
void RegisterContentTypes(TypeRegistry& types);

}  // namespace engine
