#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

// The backend of headless runs and of machines without a sound device: no sound, but the
// voices move on with real frame time exactly as a device would play them, so a sound started
// in one frame has advanced by the real time between that frame's start and the current one's,
// and ends (and frees its voice) when its length has passed.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(VoiceMixer& voices) : voices_(voices) {}
    const char* name() const override { return "null"; }
    bool isDevice() const override { return false; }
    void Update(double realSeconds) override { voices_.Advance(realSeconds); }

private:
    VoiceMixer& voices_;
};

}  // namespace engine
