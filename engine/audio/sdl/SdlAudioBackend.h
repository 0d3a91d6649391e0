#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class World;

// Plays the mixer on the default SDL audio device: SDL's sound thread pulls float samples
// from the voices at the device's rate (the mixer resamples every clip to it). Voices then
// advance with the device, not with frames.
class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device. Nothing (with the reason in *error) when SDL has no
    // audio driver or device, or when the driver is "dummy", which would only discard the
    // sound: the null backend serves those runs better, since it is deterministic.
    static std::unique_ptr<SdlAudioBackend> Open(VoiceMixer& voices, std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return name_.c_str(); }  // "sdl:<driver>"
    bool isDevice() const override { return true; }
    void Update(double /*realSeconds*/) override {}

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

private:
    SdlAudioBackend(VoiceMixer& voices) : voices_(voices) {}
    static void Pull(void* self, uint8_t* stream, int bytes);

    VoiceMixer& voices_;
    uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::string name_;
};

// Hands the world's AudioMixer the SDL device. Without one the mixer keeps the null backend and
// the log says why; the game plays on in silence. True when sound reaches a device.
bool UseSdlAudio(World& world);

}  // namespace engine
