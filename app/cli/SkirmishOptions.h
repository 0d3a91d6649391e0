#pragma once

#include <cstdint>
#include <string>

#include "app/cli/CommandLine.h"
#include "game/skirmish/SkirmishSetup.h"

namespace wightmoor_cli {

// The options of a skirmish, which the game (after --skirmish) and the simulator (after the
// word skirmish) both take: --player and --enemy once each, --time-limit, --json. The seed is
// read by AddSeedOption, which the game takes for every run.
class SkirmishOptions {
public:
    SkirmishOptions(CommandLine& cli, CLI::App& on, game::SkirmishSetup& setup);

    // After a good parse: empty when both armies were given, else the message.
    std::string Missing() const;
    // The first of these options on the command line; empty when none was given.
    const std::string& first() const { return first_; }

private:
    void Army(const std::string& name, const std::string& text, std::vector<game::ArmyEntry>& out, bool& given);
    void Saw(const std::string& name);

    game::SkirmishSetup& setup_;
    bool player_ = false, enemy_ = false;
    std::string first_;
};

// --seed N: any whole number a 64-bit seed holds.
void AddSeedOption(CommandLine& cli, CLI::App& on, uint64_t& seed);

// "skirmish --player ID=COUNT,... --enemy ID=COUNT,... [--seed N] [--time-limit SECONDS] [--json]"
std::string SkirmishUsage();

}  // namespace wightmoor_cli
