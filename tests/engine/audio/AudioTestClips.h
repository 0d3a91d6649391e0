#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// A constant-level clip: every sample is `level`, so a mixed voice's output shows its gain
// and its length exactly.
inline std::shared_ptr<const engine::ClipSamples> Flat(double seconds, float level = 0.5f, int rate = 1000,
                                                       int64_t loopStart = 0) {
    auto c = std::make_shared<engine::ClipSamples>();
    c->frames.assign(static_cast<size_t>(std::llround(seconds * rate)), level);
    c->frameCount = static_cast<int64_t>(c->frames.size());
    c->sampleRate = rate;
    c->loopStart = loopStart;
    return c;
}

inline engine::AudioClip FlatClip(const char* name, double seconds, float level = 0.5f, int rate = 1000) {
    return engine::AudioClip(name, rate, std::vector<float>(static_cast<size_t>(std::llround(seconds * rate)), level));
}

}  // namespace audiotest
