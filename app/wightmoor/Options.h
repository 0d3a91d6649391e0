#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/skirmish/SkirmishSetup.h"

namespace wightmoor {

// The command line of the game.
struct Options {
    bool headless = false;
    std::optional<int> frames;  // run this many frames, then stop
    std::string screenshot;     // save the last frame as a PNG here
    // A content scene to open at once, by asset id ("showcase" is short for "scenes/showcase").
    // Empty: the game itself, started through the loading page.
    std::string scene;
    std::string contentDir = "content";
    std::string dataDir;        // where the save file lives (default: the user's data folder)
    uint64_t seed = 0;
    int fpsCap = 0;             // 0: no cap beyond vsync
    bool vsync = true;
    bool profile = false;       // print what each phase of the frame cost, at the end
    std::string input;          // --input: an input script played into the headless game
    bool help = false;
    // --autoplay: the bot plays (with --strategy, its seed --seed); --record FILE keeps the run as
    // a replay, --replay FILE plays one back.
    bool autoplay = false;
    std::string strategy;
    int battles = 1;  // --battles: a headless bot stops after this many
    std::string record;
    std::string replay;
    // --skirmish: two armies fight on the battlefield instead of the scene (see SkirmishSetup).
    bool skirmish = false;
    game::SkirmishSetup skirmishSetup;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace wightmoor
