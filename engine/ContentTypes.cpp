/*
 * Passes one registry through the audio, rendering, interface, physics and navigation modules in
 * turn, so a single call adds the engine's content types to it.
 */
#include "engine/ContentTypes.h"

#include "engine/audio/AudioContentTypes.h"
#include "engine/nav/NavContentTypes.h"
#include "engine/physics/PhysicsContentTypes.h"
#include "engine/render/RenderContentTypes.h"
#include "engine/ui/UiContentTypes.h"

namespace engine {

void RegisterContentTypes(TypeRegistry& types) {
    RegisterAudioContentTypes(types);
    RegisterRenderContentTypes(types);
    RegisterUiContentTypes(types);
    RegisterPhysicsContentTypes(types);
    RegisterNavContentTypes(types);
}

}  // namespace engine
