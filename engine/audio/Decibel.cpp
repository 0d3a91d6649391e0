/*
 * Converts between decibels and amplitude factors, with a floor for silence.
 */
#include "engine/audio/Decibel.h"

#include <cmath>

namespace engine {

float DecibelsToLinear(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;  // also catches NaN
    if (decibels > kMaxDecibels) decibels = kMaxDecibels;
    return std::pow(10.0f, decibels / 20.0f);
}

float LinearToDecibels(float linear) {
    if (!(linear > 0.0f)) return kSilentDecibels;
    float db = 20.0f * std::log10(linear);
    // Very small factors are raised to the floor: 0.00001 works out at -100 dB and returns -80.
    return db < kSilentDecibels ? kSilentDecibels : db;
}

}  // namespace engine
