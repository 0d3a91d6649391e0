/*
 * Drives a VoiceMixer without a sound device. Time moves on in two ways: Mix renders output frames
 * and carries the voices along, while Advance moves them on without producing sound. Tests that
 * look at frames set the output rate to 1000, so one frame is one millisecond. Play returns an id
 * that converts to false when nothing was started, and that stops matching once its sound has
 * ended, been stopped or lost its voice to another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/VoiceMixer.h"

using namespace engine;
using audiotest::Flat;

namespace {

// Mixes in small blocks until the voice ends; returns how many output frames it sounded.
int FramesUntilEnd(VoiceMixer& m, VoiceId id, int limit = 100000) {
    std::vector<float> out(10);
    int sounding = 0;
    // The limit keeps a voice that never ends from hanging the test. Only non-zero samples are
    // counted, so the silent rest of the last block doesn't add to the length.
    for (int done = 0; done < limit && m.IsPlaying(id); done += 10) {
        m.Mix(out.data(), 10, 1);
        for (float s : out) sounding += s != 0.0f ? 1 : 0;
    }
    return sounding;
}

std::vector<float> MixFrames(VoiceMixer& m, int frames, int channels = 1) {
    std::vector<float> out(static_cast<size_t>(frames * channels));
    m.Mix(out.data(), frames, channels);
    return out;
}

}  // namespace

TEST(VoiceMixer, PitchResamplesAndChangesTheLength) {
    struct Case {
        int clipRate;
        float pitch;
        int expectedFrames;  // at an output rate of 1000 for a clip of one second
    };
    // Each clip lasts one second at its own rate, so the output length is 1000 / pitch whatever
    // that rate is: 1000 / 1.2 is 833.3 frames, and 500 Hz at pitch 1.25 gives 800.
    const Case cases[] = {{1000, 1.0f, 1000}, {1000, 1.2f, 834}, {1000, 0.5f, 2000}, {1000, 2.0f, 500},
                          {2000, 1.0f, 1000}, {500, 1.25f, 800}};
    for (const Case& c : cases) {
        VoiceMixer m;
        m.SetOutputRate(1000);
        VoiceId id = m.Play(Flat(1.0, 0.5f, c.clipRate), {.pitch = c.pitch});
        ASSERT_TRUE(m.IsPlaying(id));
        EXPECT_NEAR(FramesUntilEnd(m, id), c.expectedFrames, 1) << "rate " << c.clipRate << " pitch " << c.pitch;
        EXPECT_EQ(m.playingCount(), 0);
    }
}

TEST(VoiceMixer, AdvanceEndsSoundsAfterTheirLengthOverPitch) {
    VoiceMixer m;
    VoiceId a = m.Play(Flat(1.0), {.pitch = 1.2f});
    VoiceId b = m.Play(Flat(1.0), {.pitch = 0.5f});
    m.Advance(0.25);
    EXPECT_NEAR(m.Time(a), 0.3, 1e-6);  // clip time runs at the pitch
    EXPECT_NEAR(m.Time(b), 0.125, 1e-6);
    m.Advance(0.58);  // 0.83 s: just short of 1 / 1.2
    EXPECT_TRUE(m.IsPlaying(a));
    m.Advance(0.01);
    EXPECT_FALSE(m.IsPlaying(a));
    EXPECT_EQ(m.Time(a), 0.0);
    // Voice b has now run 1.84 s, which is 0.92 s of its clip at half pitch; the next 0.2 s take
    // it to 1.02, past the end.
    m.Advance(1.0);
    EXPECT_TRUE(m.IsPlaying(b));
    m.Advance(0.2);
    EXPECT_FALSE(m.IsPlaying(b));
}

TEST(VoiceMixer, InterpolatesBetweenSamples) {
    auto ramp = std::make_shared<ClipSamples>();
    for (int i = 0; i < 100; ++i) ramp->frames.push_back(static_cast<float>(i) / 200.0f);
    ramp->frameCount = 100;
    ramp->sampleRate = 1000;
    VoiceMixer m;
    m.SetOutputRate(1000);
    m.Play(ramp, {.pitch = 0.5f});
    std::vector<float> out = MixFrames(m, 20);
    // Half pitch moves half a clip frame per output frame, so odd k fall between two samples: k =
    // 3 is midway between frames 1 and 2, which gives 0.0075.
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(out[static_cast<size_t>(k)], 0.5f * k / 200.0f, 1e-6f) << k;
}

TEST(VoiceMixer, LoopsFromTheLoopStart) {
    VoiceMixer m;
    VoiceId id = m.Play(Flat(1.0, 0.5f, 1000, 400), {.loop = true});
    m.Advance(1.1);
    EXPECT_NEAR(m.Time(id), 0.5, 1e-6);  // 1.0 -> back to 0.4, then 0.1 on
    // The loop is 0.6 s long, so ten more seconds wrap many times; the position must never fall
    // back before the loop start.
    m.Advance(10.0);
    EXPECT_TRUE(m.IsPlaying(id));
    EXPECT_GE(m.Time(id), 0.4);
}

TEST(VoiceMixer, PlaysTheFirstPassUntilItFirstLoops) {
    auto clip = std::make_shared<ClipSamples>(*Flat(0.1, 0.5f, 1000, 20));  // 100 frames, loop from 20
    clip->firstPass.assign(40, 0.25f);
    VoiceMixer m;
    m.SetOutputRate(1000);
    m.Play(clip, {.loop = true});
    std::vector<float> out = MixFrames(m, 200);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[38], 0.25f);
    EXPECT_EQ(out[40], 0.5f);
    // Outputs 100 to 119 are clip frames 20 to 39, which the first pass also covers. Hearing 0.25
    // here would mean it was played a second time.
    EXPECT_EQ(out[100], 0.5f);  // back at frame 20 after the loop: the looped frames
    EXPECT_EQ(out[119], 0.5f);
}

TEST(VoiceMixer, PriorityStealsFromLessImportantSoundsOrDrops) {
    struct Case {
        const char* what;
        // A higher number means a less important sound, so 256 is the first to lose its voice and
        // 0 the last.
        std::vector<std::pair<int, int>> priorities;  // (voice index, priority); others 128
        int incoming;
        int victim;  // index of the voice that loses its sound; -1: the new one is dropped
    };
    const Case cases[] = {
        {"equal priority is dropped", {}, 128, -1},
        {"a more important sound takes the oldest of equals", {}, 10, 0},
        {"the least important goes first", {{5, 256}, {9, 200}}, 200, 5},
        {"among equally unimportant the oldest goes", {{3, 200}, {7, 200}}, 150, 3},
        {"nothing is less important than 256", {{0, 256}}, 256, -1},
        {"0 only steals from the less important", {{4, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        VoiceMixer m;
        std::vector<VoiceId> ids;
        for (int i = 0; i < VoiceMixer::kDefaultVoices; ++i) {
            int p = 128;
            for (auto [index, priority] : c.priorities) {
                if (index == i) p = priority;
            }
            ids.push_back(m.Play(Flat(1.0), {.priority = p}));
            // Gives each voice a different age, so that "oldest" has one answer. The steps are
            // short enough that no one-second clip ends while the voices fill up.
            m.Advance(0.001);  // start order
        }
        VoiceId incoming = m.Play(Flat(1.0), {.priority = c.incoming});
        EXPECT_EQ(static_cast<bool>(incoming), c.victim >= 0) << c.what;
        for (int i = 0; i < VoiceMixer::kDefaultVoices; ++i) {
            EXPECT_EQ(m.IsPlaying(ids[static_cast<size_t>(i)]), i != c.victim) << c.what << ": voice " << i;
        }
        // The count stays full in both outcomes: a stolen voice is reused at once, and a dropped
        // sound takes none.
        EXPECT_EQ(m.playingCount(), VoiceMixer::kDefaultVoices) << c.what;
    }
}

TEST(VoiceMixer, GroupGainsMuteOneGroupOnly) {
    VoiceMixer m(32, 2);
    m.SetOutputRate(1000);
    m.Play(Flat(10.0, 0.25f), {.group = 0});
    m.Play(Flat(10.0, 0.25f), {.group = 1});
    EXPECT_NEAR(MixFrames(m, 1)[0], 0.5f, 1e-6f);
    m.SetGroupGain(0, 0.0f);
    std::vector<float> out = MixFrames(m, 100);
    EXPECT_GT(out[0], 0.4f);  // the change glides instead of clicking...
    EXPECT_NEAR(out.back(), 0.25f, 1e-4f);  // ...and is complete after a few ms
    m.SetGroupGain(1, 0.0f);
    EXPECT_NEAR(MixFrames(m, 100).back(), 0.0f, 1e-4f);
    EXPECT_EQ(m.playingCount(), 2);  // muted voices still play on
}

TEST(VoiceMixer, StopCountsAtOnceButFadesTheSound) {
    VoiceMixer m;
    m.SetOutputRate(1000);
    VoiceId id = m.Play(Flat(10.0, 0.5f), {});
    MixFrames(m, 5);
    m.Stop(id);
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_EQ(m.playingCount(), 0);
    std::vector<float> out = MixFrames(m, 60);
    EXPECT_GT(out[0], 0.3f);
    EXPECT_EQ(out.back(), 0.0f);
    // The stopped id never names the next sound on the same voice.
    VoiceId next = m.Play(Flat(1.0), {});
    EXPECT_TRUE(m.IsPlaying(next));
    EXPECT_FALSE(m.IsPlaying(id));
    // Stopping with an outdated id must leave the newer sound alone.
    m.Stop(id);
    EXPECT_TRUE(m.IsPlaying(next));
}

TEST(VoiceMixer, OutputStaysWithinFullScaleAndFillsEveryChannel) {
    VoiceMixer m;
    m.SetOutputRate(1000);
    for (int i = 0; i < 32; ++i) m.Play(Flat(1.0, 1.0f), {});
    std::vector<float> out = MixFrames(m, 64, 2);
    for (size_t i = 0; i < out.size(); i += 2) {
        // The 32 voices add up to 32 times full scale. The output has to be held just below or at
        // 1, and stay loud rather than wrap or drop out.
        EXPECT_LE(out[i], 1.0f);
        EXPECT_GT(out[i], 0.95f);
        EXPECT_EQ(out[i], out[i + 1]);
    }
}

TEST(VoiceMixer, TimingOnlyClipsAreSilentButKeepTheirLength) {
    auto timing = std::make_shared<ClipSamples>();
    timing->frameCount = 500;
    timing->sampleRate = 1000;
    VoiceMixer m;
    m.SetOutputRate(1000);
    VoiceId id = m.Play(timing, {});
    // 490 of 500 frames leave the voice playing; the 20 after that take it past the end, although
    // the clip holds no samples.
    std::vector<float> out = MixFrames(m, 490);
    for (float s : out) EXPECT_EQ(s, 0.0f);
    EXPECT_TRUE(m.IsPlaying(id));
    MixFrames(m, 20);
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_FALSE(m.Play(std::make_shared<ClipSamples>(), {}));  // an empty clip plays nothing
}
