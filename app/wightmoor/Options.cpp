#include "app/wightmoor/Options.h"

#include <charconv>

namespace wightmoor {

namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out, T min) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min) return false;
    out = v;
    return true;
}

}  // namespace

std::string Usage() {
    return "usage: wightmoor [options]\n"
           "  --headless         no window and no sound: run the frames and print what happened\n"
           "  --frames N         run N frames, then quit (headless default: 180)\n"
           "  --screenshot FILE  save the last frame as a PNG (drawn in software when headless)\n"
           "  --scene ID         open one content scene at once, by id (e.g. showcase); default: the game\n"
           "  --content DIR      the content folder (default: content, in the working folder)\n"
           "  --data-dir DIR     keep the save file in DIR instead of the user's data folder\n"
           "  --seed N           seed of the world's random numbers (default: 0)\n"
           "  --fps-cap N        hold the frame rate at N frames per second at most\n"
           "  --no-vsync         do not wait for the display's refresh\n"
           "  --profile          at the end, print what each phase of the frame cost (JSON lines)\n"
           "  --skirmish --player ID=COUNT,... --enemy ID=COUNT,... [--time-limit SECONDS] [--json]\n"
           "                     two armies fight it out on the battlefield (with --headless: the report only)\n"
           "  --help             show this help\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    std::vector<std::string> skirmishArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--profile") {
            o.profile = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n, 1)) {
                r.error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--fps-cap") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.fpsCap, 0)) {
                r.error = "--fps-cap needs a whole number of at least 0, not '" + v + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseNumber<uint64_t>(v, o.seed, 0)) {
                r.error = "--seed needs a whole number, not '" + v + "'";
                return r;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--skirmish") {
            o.skirmish = true;
        } else if (a == "--player" || a == "--enemy" || a == "--time-limit") {
            if (!value(v)) return r;
            skirmishArgs.push_back(a);
            skirmishArgs.push_back(v);
        } else if (a == "--json") {
            skirmishArgs.push_back(a);
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    if (!skirmishArgs.empty() && !o.skirmish) {
        r.error = skirmishArgs.front() + " belongs to --skirmish";
        return r;
    }
    if (o.skirmish) {
        r.error = game::ParseSkirmishArguments(skirmishArgs, o.skirmishSetup);
        o.skirmishSetup.seed = o.seed;
    }
    return r;
}

}  // namespace wightmoor
