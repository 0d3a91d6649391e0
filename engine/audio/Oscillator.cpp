/*
 * Turns a running phase in [0, 1) into samples. Next reads the wave at the current phase, softens
 * the hard edges of square and saw with PolyBlep, and only then moves the phase on, so the first
 * sample is taken at phase 0. Phase and noise state carry over between calls, so samples must be
 * asked for in playing order.
 */
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The correction that turns a hard step into a band-limited one (two-sample polynomial).
double PolyBlep(double t, double dt) {
    // The correction meets in the middle of the step: at t = 0 it is -1, which pulls a square's
    // 1.0 to 0, and just before the wrap it nears +1, which lifts -1.0 to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

std::optional<Waveform> WaveformFromName(std::string_view name) {
    if (name == "square") return Waveform::Square;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "saw") return Waveform::Saw;
    if (name == "sine") return Waveform::Sine;
    if (name == "noise") return Waveform::Noise;
    return std::nullopt;
}

// Xor and shift can never leave zero, so a zero seed would give constant noise.
Oscillator::Oscillator(Waveform wave, uint32_t seed) : wave_(wave), noise_(seed != 0 ? seed : 0x9E3779B9u) {}

float Oscillator::Next(double dt, float duty) {
    // At most half a cycle per sample keeps phase_ below 1.5, so the single subtraction at the
    // wrap is enough.
    dt = std::clamp(dt, 0.0, 0.5);
    const double t = phase_;
    double out = 0.0;
    switch (wave_) {
        case Waveform::Square: {
            const double d = std::clamp(static_cast<double>(duty), 0.05, 0.95);
            out = t < d ? 1.0 : -1.0;
            if (dt > 0.0) {
                out += PolyBlep(t, dt);
                // The shift puts the falling edge at 0, where PolyBlep expects a step: with d =
                // 0.25, t = 0.25 gives fmod(1.0, 1.0) = 0.
                out -= PolyBlep(std::fmod(t + 1.0 - d, 1.0), dt);
            }
            out -= 2.0 * d - 1.0;  // keep the average at zero whatever the duty
            break;
        }
        case Waveform::Triangle: out = 4.0 * std::fabs(t - 0.5) - 1.0; break;
        case Waveform::Saw:
            out = 2.0 * t - 1.0;
            if (dt > 0.0) out -= PolyBlep(t, dt);
            break;
        case Waveform::Sine: out = std::sin(2.0 * std::numbers::pi * t); break;
        case Waveform::Noise: {
            int slot = static_cast<int>(t * 16.0);
            if (slot != noiseSlot_) {
                noiseSlot_ = slot;
                noise_ ^= noise_ << 13;
                noise_ ^= noise_ >> 17;
                noise_ ^= noise_ << 5;
                noiseValue_ = static_cast<float>(noise_ >> 8) / 8388607.5f - 1.0f;
            }
            out = noiseValue_;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
        // Forces a new random value even if the next cycle begins in the same slot.
        noiseSlot_ = -1;
    }
    return static_cast<float>(out);
}

}  // namespace engine
