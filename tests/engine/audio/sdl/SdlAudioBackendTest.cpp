#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// SDL reads its driver choice from the environment when the audio subsystem starts.
void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

}  // namespace

TEST(SdlAudioBackend, PlaysThroughTheDiskDriver) {
    // SDL's "disk" driver behaves like a sound card (in real time) but writes the raw float
    // stream to a file, so the test can check that the mixer's sound reached the device.
    const fs::path file = fs::path(WIGHTMOOR_BINARY_DIR) / "test-output" / "sdl-disk-audio.raw";
    fs::create_directories(file.parent_path());
    fs::remove(file);
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);

    {
        World world{WorldOptions{.logEcho = false}};
        if (!UseSdlAudio(world)) GTEST_SKIP() << "SDL has no disk audio driver here: " << world.log().messages().back().text;
        AudioMixer& mixer = world.GetSystem<AudioMixer>();
        EXPECT_TRUE(mixer.backend().isDevice());
        EXPECT_STREQ(mixer.backend().name(), "sdl:disk");

        AudioClip tone("tone", 44100, std::vector<float>(44100 / 5, 0.25f));
        auto* source = world.CreateGameObject("s")->AddComponent<AudioSource>();
        source->clip = &tone;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // The device thread, not the frames, moves the voice on; the clip lasts 0.2 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source->isPlaying() && std::chrono::steady_clock::now() < deadline) {
            world.Frame(0.0);  // a frame without time: the null backend would stand still
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(source->isPlaying());
    }  // closing the world closes the device

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    size_t loud = 0;
    for (float v : samples) loud += std::fabs(v - 0.25f) < 1e-3f ? 1 : 0;
    EXPECT_GT(loud, 2u * 44100u / 5u * 9u / 10u);  // about 0.2 s of the tone, on two channels
}

TEST(SdlAudioBackend, FallsBackToTheNullBackendWithoutADevice) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        UseDriver(driver);
        World world{WorldOptions{.logEcho = false}};
        EXPECT_FALSE(UseSdlAudio(world)) << driver;
        AudioMixer& mixer = world.GetSystem<AudioMixer>();
        EXPECT_FALSE(mixer.backend().isDevice()) << driver;
        EXPECT_TRUE(world.log().Contains("playing without sound")) << driver;

        // The game goes on: sounds still start, run on frame time and end.
        AudioClip tone("tone", 1000, std::vector<float>(500, 0.25f));
        auto* source = world.CreateGameObject("s")->AddComponent<AudioSource>();
        source->clip = &tone;
        source->Play();
        world.RunFrames(29, 1.0 / 60.0);
        EXPECT_TRUE(source->isPlaying());
        world.RunFrames(2, 1.0 / 60.0);
        EXPECT_FALSE(source->isPlaying());
    }
}
