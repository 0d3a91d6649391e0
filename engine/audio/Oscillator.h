#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Waveform : uint8_t { Square, Triangle, Saw, Sine, Noise };

// "square", "triangle", "saw", "sine", "noise".
std::optional<Waveform> WaveformFromName(std::string_view name);
inline constexpr const char* kWaveformNames = "square, triangle, saw, sine or noise";

// One tone generator of the synthesiser. The square and saw edges are smoothed (band-limited
// steps) so high notes do not fold back into harsh whistles; the noise holds each random value
// for a sixteenth of a cycle, so its "pitch" goes from a low rumble to hiss as the frequency
// rises, the way old sound chips did it. Deterministic for a given seed.
class Oscillator {
public:
    explicit Oscillator(Waveform wave = Waveform::Square, uint32_t seed = 1);

    // The next sample in [-1, 1] for a frequency in cycles per sample (Hz / sample rate) and a
    // duty (the high fraction of a square cycle, 0.05..0.95).
    float Next(double cyclesPerSample, float duty = 0.5f);

private:
    Waveform wave_;
    double phase_ = 0.0;
    uint32_t noise_;
    float noiseValue_ = 0.0f;
    int noiseSlot_ = -1;
};

}  // namespace engine
