/*
 * Registers a provider that copies the path SDL allocates into a string and frees it, or gives an
 * empty string when SDL returns none.
 */
#include "engine/io/sdl/SdlDataFolder.h"

#include <SDL.h>

#include <string>

#include "engine/io/DataFolder.h"

namespace engine::io {

namespace {
std::string SdlPrefPath() {
    char* path = SDL_GetPrefPath("Wightmoor", "Wightmoor");
    if (path == nullptr) return {};
    std::string result(path);
    SDL_free(path);
    return result;
}
}  // namespace

void UseSdlDataFolder() { SetDataFolderProvider(&SdlPrefPath); }

}  // namespace engine::io
