#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one playing sound. It stops naming it when the sound ends, is stopped, or loses its
// voice to a more important sound (the voice's generation moves on).
struct VoiceId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return index != UINT32_MAX; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed: 2 plays an octave up in half the time; 0 holds still
    int priority = 128;   // 0 most important .. 256 least
    int group = 0;        // index of the mixer group whose gain applies
    bool loop = false;    // at the end, go on from the clip's loop start
};

// The mixing core: a fixed set of voices that play clips with volume, pitch (by resampling)
// and priority, summed through per-group gains into an output buffer. It knows nothing of any
// sound device: a backend either pulls samples with Mix (a real device, on its own thread) or
// moves the voices along with Advance (headless), and both keep the same voice state, so the
// game sees the same playing/ended sounds with or without a sound card.
//
// Every member is safe to call from the game's thread while a device thread calls Mix.
class VoiceMixer {
public:
    static constexpr int kDefaultVoices = 32;
    static constexpr int kLeastImportant = 256;

    explicit VoiceMixer(int voiceCount = kDefaultVoices, int groupCount = 2);

    // Starts a sound on a free voice. A clip without frames (AudioClip::timing) plays silently
    // for its length. When every voice is busy the least important playing
    // sound (the highest priority number; the oldest among equals) gives up its voice, but
    // only to a strictly more important sound; otherwise the new sound is dropped and the
    // returned id is empty.
    VoiceId Play(std::shared_ptr<const ClipSamples> clip, const VoiceSettings& settings);
    // Stops the sound; on a device it fades out over a few milliseconds so it does not click.
    // It counts as stopped at once.
    void Stop(VoiceId id);
    void StopAll();

    bool IsPlaying(VoiceId id) const;
    // Seconds into the clip (clip time, so a looping voice starts again at its loop start);
    // 0 when the id plays nothing.
    double Time(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);

    // The amplitude factor of a group (1 = full level, 0 = silent); changes are smoothed over
    // a few milliseconds while mixing.
    void SetGroupGain(int group, float gain);
    float groupGain(int group) const;
    int groupCount() const { return static_cast<int>(groupGains_.size()); }

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int playingCount() const;

    // The sample rate Mix produces (the device's rate).
    void SetOutputRate(int sampleRate);
    int outputRate() const;

    // Writes `frames` interleaved frames of `channels` channels (every channel gets the same
    // mono mix), advancing every voice by that much time. Output stays within [-1, 1].
    void Mix(float* out, int frames, int channels);
    // Moves every voice on by `seconds` without making sound (the headless backend).
    void Advance(double seconds);

private:
    enum class State : uint8_t { Free, Playing, Releasing };
    struct Voice {
        std::shared_ptr<const ClipSamples> clip;
        double position = 0.0;  // in clip frames
        VoiceSettings settings;
        State state = State::Free;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
        float gain = 0.0f;  // the smoothed gain actually applied
        bool looped = false;  // past its first pass (plays `frames`, not `firstPass`)
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    float TargetGain(const Voice& v) const;
    // Moves the voice on by `frames` of clip time; frees it when a one-shot passes its end.
    static void Step(Voice& v, double frames);
    static void Free(Voice& v);
    void MixChunk(float* mono, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> groupGains_;
    std::vector<float> scratch_;
    uint64_t nextOrder_ = 1;
    int outputRate_ = 44100;
    float smoothing_ = 0.0f;  // per-sample coefficient of the gain smoother
};

}  // namespace engine
