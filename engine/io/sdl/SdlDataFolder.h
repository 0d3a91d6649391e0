#pragma once

namespace engine::io {

// Makes PersistentDataPath use SDL's per-user folder for the game (SDL_GetPrefPath).
void UseSdlDataFolder();

}  // namespace engine::io
