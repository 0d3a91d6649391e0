/*
 * Exercises WriteFileAtomic on real files: a successful write replaces the target and leaves its
 * former text in ".bak", a failed one leaves the target alone, and a leftover ".tmp" does not get
 * in the way. The fixture gives each test an emptied scratch folder and a path in it where no file
 * exists yet, so the first write of a test has nothing to back up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"

namespace fs = std::filesystem;
using namespace engine::io;

namespace {
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("wightmoor-atomic-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "Save").string();
    }
    void TearDown() override {
        // If a test ended while the folder was read-only, remove_all could not delete what is in
        // it.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
};
}  // namespace

TEST_F(AtomicFileTest, ReplacesAndKeepsThePreviousAsBackup) {
    ASSERT_TRUE(WriteFileAtomic(path, "one"));
    EXPECT_FALSE(FileExists(path + ".bak"));  // nothing to back up the first time
    ASSERT_TRUE(WriteFileAtomic(path, "two"));
    EXPECT_EQ(ReadTextFile(path).value(), "two");
    EXPECT_EQ(ReadTextFile(path + ".bak").value(), "one");
    EXPECT_FALSE(FileExists(path + ".tmp"));
    // One generation is kept: the third write replaces the backup "one" with "two".
    ASSERT_TRUE(WriteFileAtomic(path, "three"));
    EXPECT_EQ(ReadTextFile(path + ".bak").value(), "two");
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFileUntouched) {
    ASSERT_TRUE(WriteFileAtomic(path, "precious"));
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    // Without write permission on the folder no new entry can be made in it, which forces the
    // write to fail.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(path, "new", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(ReadTextFile(path).value(), "precious");
}

TEST_F(AtomicFileTest, InterruptedWriteLeavesOnlyAStaleTemporary) {
    // A crash after the temporary file was written but before the rename: the save itself is
    // the old one, and the next write simply replaces the stale temporary.
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    { std::ofstream(path + ".tmp") << "half-writ"; }
    EXPECT_EQ(ReadTextFile(path).value(), "old");
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    EXPECT_EQ(ReadTextFile(path).value(), "new");
}
