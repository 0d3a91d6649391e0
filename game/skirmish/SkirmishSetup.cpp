/*
 * Turns the text of skirmish options into army entries, a seed and a time limit. The army and time
 * limit functions return an empty string on success and otherwise a message for the player, while
 * ParseSeed returns just true or false. ParseArmy ends with CheckArmySize, which can also be
 * called alone for armies built in another way.
 */
#include "game/skirmish/SkirmishSetup.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// The whole text must be used up, so "12x" fails even though from_chars reads 12 from it; out may
// then have been changed. Numbers too big for long long fail as well. A minus sign is accepted, so
// callers must check the range.
bool ParseWhole(std::string_view s, long long& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

}  // namespace

// Reading "a=5, b=3, a=2" gives a = 7 and b = 3, in the order first named. After an error, out may
// hold the entries read so far.
std::string ParseArmy(std::string_view text, std::vector<ArmyEntry>& out) {
    out.clear();
    if (Trim(text).empty()) return "the army is empty: give ID=COUNT,...";
    size_t start = 0;
    // The test is <= so that a comma at the very end leads to one more, empty entry, which is
    // reported as an error.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view item = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::string entry = Trim(item);
        size_t eq = entry.find('=');
        if (entry.empty()) return "an empty entry in \"" + std::string(text) + "\": give ID=COUNT,...";
        if (eq == std::string::npos) return "\"" + entry + "\" is not ID=COUNT";
        std::string id = Trim(std::string_view(entry).substr(0, eq));
        std::string countText = Trim(std::string_view(entry).substr(eq + 1));
        if (id.empty()) return "\"" + entry + "\" has no unit id before '='";
        long long count = 0;
        if (!ParseWhole(countText, count)) return "the count of " + id + " is \"" + countText + "\", not a whole number";
        if (count < 1 || count > kMaxArmyCount) {
            return "the count of " + id + " is " + countText + ": it must be from 1 to " + std::to_string(kMaxArmyCount);
        }
        bool merged = false;
        // Ids are compared as text, so a type named once by Key and once by asset id stays as two
        // entries.
        for (ArmyEntry& e : out) {
            if (e.id == id) {
                // Both are at most kMaxArmyCount: the sum cannot overflow, and the total is checked below.
                e.count += static_cast<int>(count);
                merged = true;
            }
        }
        if (!merged) out.push_back({id, static_cast<int>(count)});
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return CheckArmySize(out);
}

// Summed as long long so that many large entries do not overflow. An empty army has a total of 0
// and is refused.
std::string CheckArmySize(const std::vector<ArmyEntry>& army) {
    long long total = 0;
    for (const ArmyEntry& e : army) total += e.count;
    if (total >= 1 && total <= kMaxArmyCount) return {};
    return "the army is " + std::to_string(total) + " units: a side fields from 1 to " + std::to_string(kMaxArmyCount);
}

// Signs, spaces and values beyond 64 bits are refused, and out is changed only on success.
bool ParseSeed(std::string_view text, uint64_t& out) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

std::string ParseTimeLimit(std::string_view text, float& out) {
    // Plain decimal notation only: "0x10" is not sixteen seconds.
    double t = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), t, std::chars_format::general);
    // from_chars also reads "inf" and "nan". A NaN would pass both range tests, as its comparisons
    // are false, so isfinite is needed to stop it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(t) || t <= 0.0 ||
        t > kMaxTimeLimit) {
        return "--time-limit needs a number of seconds above 0 and at most " + std::to_string(kMaxTimeLimit) + ", not \"" +
               std::string(text) + "\"";
    }
    out = static_cast<float>(t);
    return {};
}

}  // namespace game
