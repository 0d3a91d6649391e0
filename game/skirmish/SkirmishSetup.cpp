#include "game/skirmish/SkirmishSetup.h"

#include <charconv>
#include <cstdlib>
#include <cmath>

namespace game {

namespace {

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

std::string ParseArmy(std::string_view text, std::vector<ArmyEntry>& out) {
    out.clear();
    if (Trim(text).empty()) return "the army is empty: give ID=COUNT,...";
    size_t start = 0;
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
        for (ArmyEntry& e : out) {
            if (e.id == id) {
                e.count += static_cast<int>(count);
                merged = true;
            }
        }
        if (!merged) out.push_back({id, static_cast<int>(count)});
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return {};
}

std::string ParseSkirmishArguments(const std::vector<std::string>& args, SkirmishSetup& out) {
    bool havePlayer = false, haveEnemy = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--player" || a == "--enemy") {
            if (!value(v)) return a + " needs ID=COUNT,...";
            std::string err = ParseArmy(v, a == "--player" ? out.player : out.enemy);
            if (!err.empty()) return a + ": " + err;
            (a == "--player" ? havePlayer : haveEnemy) = true;
        } else if (a == "--seed") {
            long long s = 0;
            if (!value(v) || !ParseWhole(v, s) || s < 0) return "--seed needs a whole number of 0 or more";
            out.seed = static_cast<uint64_t>(s);
        } else if (a == "--time-limit") {
            if (!value(v)) return "--time-limit needs a number of seconds";
            char* end = nullptr;
            double t = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end != '\0' || !std::isfinite(t) || t <= 0.0 || t > 86400.0) {
                return "--time-limit needs a number of seconds above 0 and at most 86400, not \"" + v + "\"";
            }
            out.timeLimit = static_cast<float>(t);
        } else if (a == "--json") {
            out.json = true;
        } else {
            return "unknown argument \"" + a + "\"";
        }
    }
    if (!havePlayer) return "--player ID=COUNT,... is required";
    if (!haveEnemy) return "--enemy ID=COUNT,... is required";
    return {};
}

std::string SkirmishUsage() {
    return "skirmish --player ID=COUNT,... --enemy ID=COUNT,... [--seed N] [--time-limit SECONDS] [--json]";
}

}  // namespace game
