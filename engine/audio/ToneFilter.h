#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// A gentle one-pole low-pass and high-pass pair, enough to dull a harsh wave or thin out a
// boomy one. A cut-off of 0 leaves that side open.
class ToneFilter {
public:
    ToneFilter(float lowPassHz, float highPassHz, float sampleRate)
        : lowCoef_(Coefficient(lowPassHz, sampleRate)), highCoef_(Coefficient(highPassHz, sampleRate)) {}

    float Process(float x) {
        if (lowCoef_ > 0.0f) {
            low_ += (x - low_) * lowCoef_;
            x = low_;
        }
        if (highCoef_ > 0.0f) {
            high_ += (x - high_) * highCoef_;
            x -= high_;
        }
        return x;
    }

private:
    static float Coefficient(float hz, float sampleRate) {
        if (!(hz > 0.0f) || !(sampleRate > 0.0f)) return 0.0f;
        return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / sampleRate);
    }
    float lowCoef_;
    float highCoef_;
    float low_ = 0.0f;
    float high_ = 0.0f;
};

}  // namespace engine
