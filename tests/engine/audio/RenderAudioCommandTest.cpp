/*
 * Renders sounds and music to WAV files and checks the files byte by byte against what the audio
 * library loads for the same id. The command is called as a function with string streams, so its
 * exit code and messages can be examined. Failures are provoked with unknown ids, broken JSON and
 * a path that cannot be written. The sample encoder and the id rules are also tested on their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/RenderAudioCommand.h"
#include "engine/audio/WavFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The game's own content folder, found through a path fixed at build time, so the tests do not
// depend on the working directory.
const std::string kContent = std::string(WIGHTMOOR_SOURCE_DIR) + "/content";

uint32_t Read32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    // Copying the bytes avoids a misaligned read. The value comes out in the machine's byte order,
    // which must be little-endian to match WAV. The caller makes sure four bytes are there.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t Read16(const std::vector<char>& b, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

class RenderAudioCommandTest : public ::testing::Test {
protected:
    fs::path dir = fs::path(WIGHTMOOR_BINARY_DIR) / "test-output" / "render-audio";
    std::ostringstream out, err;
    // The folder is created but not emptied, so files from an earlier run may still be there and
    // are written over.
    void SetUp() override { fs::create_directories(dir); }

    std::vector<char> ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(RenderAudioCommandTest, WritesASoundAsAWavFile) {
    const fs::path wav = dir / "hit.wav";
    ASSERT_EQ(RenderAudioCommand(kContent, "sounds/hit", wav.string(), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("Wrote sounds/hit"), std::string::npos) << out.str();
    std::vector<char> b = ReadFile(wav);
    // Stops the test here if there is no more than a header, since the reads below use fixed
    // offsets inside those 44 bytes.
    ASSERT_GT(b.size(), 44u);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(std::string(b.data() + 8, 4), "WAVE");
    EXPECT_EQ(Read16(b, 20), 1);      // PCM
    EXPECT_EQ(Read16(b, 22), 1);      // mono
    EXPECT_EQ(Read32(b, 24), 44100u);
    EXPECT_EQ(Read16(b, 34), 16);
    // The data size leaves out the whole 44-byte header, while the RIFF size leaves out only the
    // first 8 bytes.
    EXPECT_EQ(Read32(b, 40), b.size() - 44);
    EXPECT_EQ(Read32(b, 4), b.size() - 8);

    AudioLibrary lib;
    std::vector<std::string> errors;
    ASSERT_TRUE(lib.LoadOne(kContent, "sounds/hit", errors));
    // Mono 16-bit sound takes two bytes a sample.
    EXPECT_EQ((b.size() - 44) / 2, static_cast<size_t>(lib.Find("sounds/hit")->samples()));
}

TEST_F(RenderAudioCommandTest, WritesALoopingTuneWithItsLoopTwice) {
    const fs::path wav = dir / "help.wav";
    ASSERT_EQ(RenderAudioCommand(kContent, "music/help", wav.string(), out, err), 0) << err.str();
    AudioLibrary lib;
    std::vector<std::string> errors;
    ASSERT_TRUE(lib.LoadOne(kContent, "music/help", errors));
    const AudioClip* clip = lib.Find("music/help");
    // The full tune is followed by the looped part once more: with 1000 samples and a loop start
    // of 200, that is 1000 + 800 = 1800, or 2 * 1000 - 200.
    EXPECT_EQ((fs::file_size(wav) - 44) / 2, static_cast<uintmax_t>(2 * clip->samples() - clip->loopStart()));
}

TEST_F(RenderAudioCommandTest, FailsClearlyForUnknownBrokenOrUnsafeIds) {
    struct Case {
        std::string id;
        std::string message;
    };
    const Case cases[] = {
        {"sounds/no_such_sound", "unknown audio id \"sounds/no_such_sound\""},
        {"sprites/necromancer", "unknown audio id"},
        {"sounds/../../etc/passwd", "unknown audio id"},
        {"/etc/passwd", "unknown audio id"},
    };
    for (const Case& c : cases) {
        // Fresh streams for each case, so a message from an earlier one cannot satisfy the check.
        std::ostringstream o, e;
        EXPECT_EQ(RenderAudioCommand(kContent, c.id, (dir / "x.wav").string(), o, e), 1) << c.id;
        EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
    }

    // A broken file names its problems.
    const fs::path content = dir / "content";
    fs::create_directories(content / "sounds");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command reads it.
    std::ofstream(content / "sounds" / "bad.json") << R"({"type": "SoundEffect", "envelope": {"attack": -1}})";
    std::ostringstream o, e;
    EXPECT_EQ(RenderAudioCommand(content.string(), "sounds/bad", (dir / "x.wav").string(), o, e), 1);
    EXPECT_NE(e.str().find("$.envelope.attack: must be between 0 and 10"), std::string::npos) << e.str();
}

TEST_F(RenderAudioCommandTest, TheLibraryNamesBadFilesAndKeepsTheGoodOnes) {
    const fs::path content = dir / "library";
    fs::create_directories(content / "sounds" / "ui");
    fs::create_directories(content / "music");
    // The one good sound lies in a subfolder, so its id also shows that folders are searched in
    // depth and become part of the id.
    std::ofstream(content / "sounds" / "ui" / "tick.json")
        << R"({"type": "SoundEffect", "wave": "square", "envelope": {"decay": 0.05}})";
    std::ofstream(content / "sounds" / "broken.json") << R"({"type": "SoundEffect", "envelope": )";
    std::ofstream(content / "music" / "wrong.json") << R"({"type": "MusicTrack", "tempo": "fast"})";
    std::ofstream(content / "music" / "notes.txt") << "not an audio file";
    AudioLibrary lib;
    std::vector<std::string> errors;
    // Load reports failure if any file is bad, yet still keeps the sound that was good.
    EXPECT_FALSE(lib.Load(content.string(), errors));
    EXPECT_EQ(lib.ids(), std::vector<std::string>{"sounds/ui/tick"});
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find("broken.json: line 1"), std::string::npos) << all;
    // Two problems are expected from the same file, so checking must go on after the first one it
    // finds.
    EXPECT_NE(all.find("wrong.json: $.tempo: expected a number, found a string"), std::string::npos) << all;
    EXPECT_NE(all.find("wrong.json: $.instruments: missing"), std::string::npos) << all;
}

TEST_F(RenderAudioCommandTest, FailsWhenTheFileCannotBeWritten) {
    // The parent folder does not exist and the command is expected to fail rather than create it.
    EXPECT_EQ(RenderAudioCommand(kContent, "sounds/click", (dir / "missing-folder" / "x.wav").string(), out, err), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
}

TEST(WavFile, ClampsAndRoundsSamples) {
    std::vector<uint8_t> b = EncodeWav({0.0f, 1.0f, -1.0f, 2.0f, 0.5f}, 8000);
    ASSERT_EQ(b.size(), 44u + 10u);
    // Joins the low byte and the high byte; the cast restores the sign, so bytes 01 and 80 (hex)
    // give -32767.
    auto sample = [&](size_t i) { return static_cast<int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8)); };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    // The scale is 32767 both ways, so full negative is -32767 and not -32768.
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);
    // 0.5 * 32767 = 16383.5, which rounds up instead of being cut off.
    EXPECT_EQ(sample(4), 16384);
}

TEST(AudioIds, OnlyPlainPathsUnderSoundsOrMusic) {
    for (const char* ok : {"sounds/hit", "music/battle", "sounds/ui/click"}) EXPECT_TRUE(IsAudioId(ok)) << ok;
    // Covers empty, "." and ".." parts, a leading slash, backslashes and colons. "soundsx/hit"
    // shows that the first folder must match as a whole name, not just as a prefix.
    for (const char* bad : {"", "sounds/", "sounds//hit", "sounds/../x", "music/./x", "/sounds/hit", "sprites/x",
                            "sounds\\hit", "sounds/C:x", "soundsx/hit"}) {
        EXPECT_FALSE(IsAudioId(bad)) << bad;
    }
}
