#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// The world's audio: 32 voices, the groups "Music" and "SFX", and their exposed volume
// parameters "MusicVolume" and "SFXVolume" in decibels (0 dB full, -80 dB silent; both start
// at 0 dB). Made on first use by world.GetSystem<AudioMixer>().
//
// It starts on the null backend, so headless worlds behave like the real game without a sound
// card; the app hands it a device backend (see sdl/SdlAudioBackend.h). Voices run on real time:
// a pause (time scale 0) does not hold sounds or music, and fades written with real-time waits
// go on during it. With the null backend, voices advance at the start of every frame by that
// frame's real (unscaled, uncapped) duration.
class AudioMixer final : public WorldSystem {
public:
    static constexpr int kVoices = VoiceMixer::kDefaultVoices;

    explicit AudioMixer(World& world);
    ~AudioMixer() override;

    // Sets an exposed parameter ("MusicVolume", "SFXVolume") in dB. False (and nothing changes)
    // for an unknown name. Values are kept within -80..+20 dB.
    bool SetFloat(std::string_view parameter, float decibels);
    // Reads an exposed parameter in dB; false for an unknown name.
    bool GetFloat(std::string_view parameter, float& decibels) const;
    float GroupVolume(AudioGroup group) const { return groupDecibels_[static_cast<size_t>(group)]; }

    // Replaces the backend (null restores the null backend). Set the device before playing
    // anything: voices started on the null backend carry over but stay silent, since they
    // were started from the clip's timing alone.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Plays a clip on a voice of the group; an empty id when it was dropped for priority.
    VoiceId Play(const AudioClip& clip, AudioGroup group, const VoiceSettings& settings);
    VoiceMixer& voices() { return voices_; }
    const VoiceMixer& voices() const { return voices_; }

    int order() const override { return 900; }
    void OnFrameBegin() override;

private:
    VoiceMixer voices_;
    std::unique_ptr<AudioBackend> backend_;
    std::array<float, kAudioGroupCount> groupDecibels_{};
};

}  // namespace engine
