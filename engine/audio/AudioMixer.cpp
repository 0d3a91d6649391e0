/*
 * Ties the voices to group volumes and to the backend that advances or plays them. Volume
 * parameters are looked up by name, kept in decibels for reading back, and sent to the voices as
 * linear gain. Play picks real samples or bare timing by the kind of backend in place at that
 * moment, and each frame start passes real time on to the backend.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibel.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::optional<AudioGroup> GroupOfParameter(std::string_view parameter) {
    for (int g = 0; g < kAudioGroupCount; ++g) {
        auto group = static_cast<AudioGroup>(g);
        if (AudioGroupVolumeParameter(group) == parameter) return group;
    }
    return std::nullopt;
}
}  // namespace

// The null backend is built on voices_, so voices_ must stay declared before backend_.
AudioMixer::AudioMixer(World& world)
    : WorldSystem(world), voices_(kVoices, kAudioGroupCount),
      backend_(std::make_unique<NullAudioBackend>(voices_)) {}

AudioMixer::~AudioMixer() {
    backend_.reset();  // a device thread must stop pulling before the voices go
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto group = GroupOfParameter(parameter);
    if (!group) return false;
    // NaN is handled first because clamp would let it through. A request for +30 dB is stored as
    // 20 and gives a gain of 10.
    float db = std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    groupDecibels_[static_cast<size_t>(*group)] = db;
    voices_.SetGroupGain(static_cast<int>(*group), DecibelsToLinear(db));
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto group = GroupOfParameter(parameter);
    if (!group) return false;
    // Gives back the clamped level that SetFloat stored; for an unknown name the caller's variable
    // is left untouched.
    decibels = groupDecibels_[static_cast<size_t>(*group)];
    return true;
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>(voices_);
}

VoiceId AudioMixer::Play(const AudioClip& clip, AudioGroup group, const VoiceSettings& settings) {
    // The group argument overrides whatever group the caller's settings carry.
    VoiceSettings s = settings;
    s.group = static_cast<int>(group);
    // Without a device nobody hears the samples: play the clip's timing, so headless runs
    // never wait for music to render.
    return voices_.Play(backend_->isDevice() ? clip.data() : clip.timing(), s);
}

void AudioMixer::OnFrameBegin() { backend_->Update(world().time().unscaledDeltaTime); }

}  // namespace engine
