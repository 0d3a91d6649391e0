/*
 * Sets a damaged file aside by searching for an unused name and renaming to it. The chosen name is
 * stored in *aside before the rename, so it is filled even on failure.
 */
#include "game/persistence/DamagedFile.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/FileLayer.h"

namespace game {

bool KeepDamagedFileAside(const std::string& path, const std::string& base, engine::io::FileLayer& files,
                          std::string* aside, std::string* error) {
    std::string name = base + ".corrupt";
    for (int i = 1; engine::io::PathExists(name); ++i) name = base + ".corrupt." + std::to_string(i);
    if (aside != nullptr) *aside = name;
    return files.RenameFile(path, name, error);
}

}  // namespace game
