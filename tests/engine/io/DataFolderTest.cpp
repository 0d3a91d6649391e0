#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/DataFolder.h"

namespace {
std::string FakePlatformFolder() { return "/platform/prefs/Wightmoor/"; }
std::string NoPlatformFolder() { return ""; }
}  // namespace

TEST(DataFolder, OverrideThenPlatformThenFallback) {
    engine::io::SetPersistentDataPath("/tmp/wm-data/");
    engine::io::SetDataFolderProvider(&FakePlatformFolder);
    EXPECT_EQ(engine::io::PersistentDataPath(), "/tmp/wm-data");  // --data-dir wins

    engine::io::SetPersistentDataPath("");
    EXPECT_EQ(engine::io::PersistentDataPath(), "/platform/prefs/Wightmoor");

    // A platform that cannot name a folder falls back to the folder SDL names on Linux
    // (organisation and game both "Wightmoor"), where the saves are.
    engine::io::SetDataFolderProvider(&NoPlatformFolder);
    ::setenv("XDG_DATA_HOME", "/home/someone/.data", 1);
    EXPECT_EQ(engine::io::PersistentDataPath(), "/home/someone/.data/Wightmoor/Wightmoor");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(engine::io::PersistentDataPath(), "/home/someone/.local/share/Wightmoor/Wightmoor");
    engine::io::SetDataFolderProvider(nullptr);
}
