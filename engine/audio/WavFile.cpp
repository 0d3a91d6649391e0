/*
 * Builds a WAV image in memory byte by byte, little-endian whatever the host's own order, then
 * writes it to disk in one go. EncodeWav lays down a fixed 44-byte header followed by two bytes
 * per sample. WriteWavFile encodes before it opens the path, so an existing file is truncated only
 * once the new bytes are ready.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<uint32_t>(sampleRate));
    Put32(b, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(b, 2);                                      // bytes per frame
    Put16(b, 16);                                     // bits per sample
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float s : samples) {
        // NaN would pass through the clamp and has no defined lround result, so non-finite samples
        // become silence.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // 1.0 gives 32767 and -1.0 gives -32767, so the cast cannot overflow.
        auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
        Put16(b, static_cast<uint16_t>(v));
    }
    return b;
}

bool WriteWavFile(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string* error) {
    std::vector<uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error != nullptr) *error = std::string("cannot open for writing: ") + std::strerror(errno);
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late failure such as a full disk shows in the test below.
    out.close();
    if (!out) {
        if (error != nullptr) *error = "write error";
        return false;
    }
    return true;
}

}  // namespace engine
