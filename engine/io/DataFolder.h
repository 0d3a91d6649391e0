#pragma once

#include <string>

namespace engine::io {

// The folder where the game keeps what it writes (the save file): the platform's per-user data
// folder for the application, unless one was set (the --data-dir option, tests). Ends without
// a separator. The folder may not exist yet; writers create it.
std::string PersistentDataPath();
// Overrides the folder for the rest of the run; an empty path returns to the platform's.
void SetPersistentDataPath(std::string path);

// How the platform layer names its per-user folder (see sdl/SdlDataFolder.h). Without one (or
// when it names none), $XDG_DATA_HOME/Wightmoor/Wightmoor or ~/.local/share/Wightmoor/Wightmoor
// serves: the folder SDL names on Linux.
using DataFolderProvider = std::string (*)();
void SetDataFolderProvider(DataFolderProvider provider);

}  // namespace engine::io
