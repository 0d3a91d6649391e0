/*
 * Converts colours between float channels and hex text, names or a packed integer. FromName looks
 * up hex digits and goes on through FromHex, while both outputs get their bytes from ToByte.
 */
#include "engine/core/Color.h"

#include <array>
#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamping first keeps the cast in range: 1.5 gives 255 and -0.2 gives 0.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour; only eight digits overwrite it.
    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "FF8000", i = 2 reads '8' and '0', and 8 * 16 + 0 stores 128 in bytes[1].
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
    struct Named { const char* name; const char* hex; };
    static constexpr Named kNames[] = {
        {"black", "000000"},  {"blue", "0000FF"},   {"brown", "A52A2A"},  {"cyan", "00FFFF"},
        {"darkblue", "0000A0"}, {"fuchsia", "FF00FF"}, {"green", "008000"}, {"grey", "808080"},
        {"gray", "808080"},   {"lightblue", "ADD8E6"}, {"lime", "00FF00"}, {"magenta", "FF00FF"},
        {"maroon", "800000"}, {"navy", "000080"},   {"olive", "808000"},  {"orange", "FFA500"},
        {"purple", "800080"}, {"red", "FF0000"},    {"silver", "C0C0C0"}, {"teal", "008080"},
        {"white", "FFFFFF"},  {"yellow", "FFFF00"},
    };
    for (const Named& n : kNames) {
        // The match is case-sensitive, so "Red" finds nothing.
        if (name == n.name) return FromHex(n.hex);
    }
    return std::nullopt;
}

std::string Color::ToHex() const {
    // Exactly '#', eight digits and the terminator.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buf;
}

uint32_t Color::ToARGB() const {
    // Each byte is widened before its shift, so alpha can't run into an int's sign bit; opaque red
    // gives 0xFFFF0000.
    return (uint32_t{ToByte(a)} << 24) | (uint32_t{ToByte(r)} << 16) | (uint32_t{ToByte(g)} << 8) |
           uint32_t{ToByte(b)};
}

}  // namespace engine
