/*
 * Plays constant-level clips through sources in a quiet world and checks both the source's state
 * and the mixed samples. A source asks the world's mixer for a voice when it plays, and world
 * frames carry its time and settings on to that voice. Because a clip's level is known, a mixed
 * sample shows directly which gains were applied. Tests that mix first set the output rate to the
 * clips' 1000 Hz.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;
using audiotest::FlatClip;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    World world{WorldOptions{.logEcho = false}};
    // One second at 1000 samples per second, each at level 0.5.
    AudioClip second = FlatClip("second", 1.0);

    AudioSource* MakeSource(const AudioClip* clip, const char* name = "source") {
        auto* s = world.CreateGameObject(name)->AddComponent<AudioSource>();
        // The source keeps a pointer to the clip, so the clip must stay alive while the source
        // uses it. It is set after the component was added, which matters for playOnAwake.
        s->clip = clip;
        return s;
    }
    AudioMixer& mixer() { return world.GetSystem<AudioMixer>(); }
};

// Fades the volume down by 0.1 every 0.1 s of real time, the way the game fades music.
class Fader : public Behaviour {
public:
    AudioSource* source = nullptr;
    Routine FadeOut() {
        for (int i = 0; i < 10; ++i) {
            // Each step lowers the volume first and waits afterwards, so ten steps go from 1 to 0
            // and Stop comes about a second after the start.
            source->volume -= 0.1f;
            co_await WaitForSecondsRealtime(0.1f);
        }
        source->Stop();
    }
};

}  // namespace

TEST_F(AudioSourceTest, PlaysForItsLengthOnRealFrameTime) {
    AudioSource* s = MakeSource(&second);
    world.Frame(1.0 / 60.0);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    world.RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    // 59 frames in all, or 0.983 s, so the one-second clip must still be playing.
    world.RunFrames(29, 1.0 / 60.0);
    EXPECT_TRUE(s->isPlaying());
    world.Frame(1.0 / 60.0);  // one second after the frame it started in
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchShortensTheSound) {
    AudioSource* s = MakeSource(&second);
    s->pitch = 1.25f;
    s->Play();
    // At pitch 1.25 one second lasts 0.8 s, which is 48 frames. 47 frames fall just short of the
    // end and 49 are just past it.
    world.RunFrames(47, 1.0 / 60.0);
    EXPECT_TRUE(s->isPlaying());
    world.RunFrames(2, 1.0 / 60.0);  // 0.8 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, KeepsPlayingWhileTheGameIsPaused) {
    AudioSource* s = MakeSource(&second);
    s->Play();
    world.time().timeScale = 0.0f;
    world.RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    // 61 frames in all, a little over the clip's second, although scaled game time has stood
    // still.
    world.RunFrames(31, 1.0 / 60.0);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, FadeOnRealTimeReachesTheVoiceAndStops) {
    AudioClip song = FlatClip("song", 5.0);
    AudioSource* s = MakeSource(&song);
    s->group = AudioGroup::Music;
    // A looping song never ends by itself, so only the fader's Stop can make isPlaying false.
    s->loop = true;
    s->Play();
    auto* fader = s->gameObject()->AddComponent<Fader>();
    fader->source = s;
    world.time().timeScale = 0.0f;  // the fade runs during a pause
    fader->StartRoutine(fader->FadeOut());
    // Steps fall at 0, 0.1 and so on to 0.5 s, six in all, leaving 1 - 0.6 = 0.4. Ending midway
    // between two steps keeps frame rounding from changing the count.
    world.RunFor(0.555, 0.01);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->volume, 0.4f, 1e-4f);
    // The voice took the lowered volume at the end of the frame: mix and look.
    std::vector<float> out(200);
    mixer().voices().SetOutputRate(1000);
    mixer().voices().Mix(out.data(), 200, 1);
    // The clip's level of 0.5 times the volume of 0.4 gives 0.2; reading the last sample leaves
    // the mix time to settle.
    EXPECT_NEAR(out.back(), 0.5f * 0.4f, 1e-3f);
    world.RunFor(0.6, 0.05);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MixerParametersAreDecibelsAndMuteTheirGroupOnly) {
    // Starts away from 0 so that the check below proves GetFloat wrote the value.
    float db = 1.0f;
    EXPECT_TRUE(mixer().GetFloat("MusicVolume", db));
    EXPECT_EQ(db, 0.0f);
    // Unknown names are refused, and names are case-sensitive.
    EXPECT_FALSE(mixer().SetFloat("MasterVolume", -10.0f));
    EXPECT_FALSE(mixer().GetFloat("musicvolume", db));

    AudioClip song = FlatClip("song", 5.0, 0.3f);
    AudioClip hit = FlatClip("hit", 5.0, 0.2f);
    AudioSource* music = MakeSource(&song, "music");
    music->group = AudioGroup::Music;
    AudioSource* sfx = MakeSource(&hit, "sfx");
    music->Play();
    sfx->Play();
    mixer().voices().SetOutputRate(1000);
    // Every call mixes 100 further frames, so the voices move on; the five-second clips are long
    // enough for all the calls.
    auto level = [&] {
        std::vector<float> out(100);
        mixer().voices().Mix(out.data(), 100, 1);
        return out.back();
    };
    // Both groups at 0 dB: 0.3 + 0.2.
    EXPECT_NEAR(level(), 0.5f, 1e-4f);
    ASSERT_TRUE(mixer().SetFloat("SFXVolume", -80.0f));
    EXPECT_NEAR(level(), 0.3f, 1e-4f);
    ASSERT_TRUE(mixer().SetFloat("MusicVolume", -6.0206f));
    // -6.0206 dB halves the amplitude, so the music gives 0.15 while the effects stay silent.
    EXPECT_NEAR(level(), 0.15f, 1e-4f);
    ASSERT_TRUE(mixer().SetFloat("MusicVolume", -120.0f));
    EXPECT_TRUE(mixer().GetFloat("MusicVolume", db));
    // Values below the floor are stored as -80, not as given.
    EXPECT_EQ(db, -80.0f);
    EXPECT_EQ(level(), 0.0f);
    EXPECT_TRUE(music->isPlaying());  // muted, not stopped
    ASSERT_TRUE(mixer().SetFloat("SFXVolume", 0.0f));
    EXPECT_NEAR(level(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakeStartsAgain) {
    AudioSource* s = MakeSource(&second);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());  // it was switched on before it had a clip
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // The voice must be given back too, not just the source's own flag cleared.
    EXPECT_EQ(mixer().voices().playingCount(), 0);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Destroy(s->gameObject());
    EXPECT_EQ(mixer().voices().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndNoClipPlaysNothing) {
    AudioSource* s = MakeSource(&second);
    s->Play();
    world.RunFrames(30, 1.0 / 60.0);
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    // Playing again reuses or replaces the voice; the same source never sounds twice.
    EXPECT_EQ(mixer().voices().playingCount(), 1);
    s->clip = nullptr;
    // Play without a clip also ends the sound that was already running.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(mixer().voices().playingCount(), 0);
}

TEST_F(AudioSourceTest, ALowPrioritySourceLosesItsVoiceToAnImportantOne) {
    std::vector<AudioSource*> crowd;
    // Takes every voice at priority 256. A lower number is more important, so the announcer at 5
    // takes the voice of the first source started.
    for (int i = 0; i < AudioMixer::kVoices; ++i) {
        crowd.push_back(MakeSource(&second));
        crowd.back()->priority = 256;
        crowd.back()->Play();
    }
    AudioSource* announcer = MakeSource(&second);
    announcer->priority = 5;
    announcer->Play();
    EXPECT_TRUE(announcer->isPlaying());
    EXPECT_FALSE(crowd.front()->isPlaying());
    AudioSource* late = MakeSource(&second);
    late->priority = 256;
    late->Play();
    // An equal priority does not take a voice: with all of them busy, the newcomer stays silent.
    EXPECT_FALSE(late->isPlaying());
}

TEST_F(AudioSourceTest, AClonedSourceCopiesSettingsButNotTheSound) {
    AudioSource* s = MakeSource(&second);
    s->volume = 0.6f;
    s->priority = 10;
    s->Play();
    // The copy shares the clip pointer but starts without a voice, so stopping or playing one
    // cannot act on the other's sound.
    AudioSource copy(*s);
    EXPECT_EQ(copy.clip, &second);
    EXPECT_EQ(copy.volume, 0.6f);
    EXPECT_EQ(copy.priority, 10);
    EXPECT_FALSE(copy.isPlaying());
}
