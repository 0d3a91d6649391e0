#pragma once

namespace engine {

// Mixer volumes are written in decibels, the way sound designers think of them: 0 dB is full
// level, every -6 dB roughly halves the amplitude, and -80 dB (or anything lower) is silence.
inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// Amplitude factor for a level in dB: 10^(dB/20), exactly 0 at or below -80 dB. Levels above
// +20 dB are treated as +20 dB; a NaN reads as silence.
float DecibelsToLinear(float decibels);
// The level in dB of an amplitude factor, never below -80 dB (so 0 gives -80).
float LinearToDecibels(float linear);

}  // namespace engine
