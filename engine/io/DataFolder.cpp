#include "engine/io/DataFolder.h"

#include <cstdlib>

#include "engine/io/AtomicFile.h"

namespace engine::io {

namespace {
// Process-wide like the folder itself: one game, one data folder.
std::string& OverridePath() {
    static std::string path;
    return path;
}
DataFolderProvider& Provider() {
    static DataFolderProvider provider = nullptr;
    return provider;
}

std::string StripSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// The folder SDL names on Linux for the organisation and the game (both "Wightmoor"), so a
// save is found in the same place whichever of the two named it.
constexpr const char* kAppFolder = "Wightmoor/Wightmoor";

std::string FallbackPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return JoinPath(xdg, kAppFolder);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return JoinPath(JoinPath(home, ".local/share"), kAppFolder);
    }
    return ".";
}
}  // namespace

std::string PersistentDataPath() {
    if (!OverridePath().empty()) return OverridePath();
    if (Provider() != nullptr) {
        std::string path = StripSeparator(Provider()());
        if (!path.empty()) return path;
    }
    return FallbackPath();
}

void SetPersistentDataPath(std::string path) { OverridePath() = StripSeparator(std::move(path)); }

void SetDataFolderProvider(DataFolderProvider provider) { Provider() = provider; }

}  // namespace engine::io
