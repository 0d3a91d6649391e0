#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/io/DataFolder.h"

namespace testsupport {

// A save folder of the test's own, empty, set as the game's data folder for the test's life
// (before a scene reads where saves go) and removed after.
struct TempDataDir {
    std::string dataDir;
    explicit TempDataDir(const std::string& tag = "battle") {
        auto dir = std::filesystem::temp_directory_path() / ("wightmoor-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dataDir = dir.string();
        engine::io::SetPersistentDataPath(dataDir);
    }
    ~TempDataDir() {
        engine::io::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
};

}  // namespace testsupport
