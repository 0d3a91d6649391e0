#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The bytes of a mono 16-bit PCM WAV file holding the samples (clamped to [-1, 1]).
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);
// Writes a WAV file; false with a reason in *error when the file cannot be written.
bool WriteWavFile(const std::string& path, const std::vector<float>& samples, int sampleRate,
                  std::string* error = nullptr);

}  // namespace engine
