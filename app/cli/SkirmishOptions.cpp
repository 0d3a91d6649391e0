/*
 * Registers the skirmish options on a CLI app, each with a reader that writes straight into the
 * caller's setup while the command line is being parsed. The readers capture this object, so it
 * must stay alive and in place until Parse returns. Missing belongs after that, since only a
 * finished parse tells whether both armies came.
 */
#include "app/cli/SkirmishOptions.h"

namespace wightmoor_cli {

SkirmishOptions::SkirmishOptions(CommandLine& cli, CLI::App& on, game::SkirmishSetup& setup) : setup_(setup) {
    cli.Value(on, "--player", "ID=COUNT,...", [this](const std::string& v) { Army("--player", v, setup_.player, player_); });
    cli.Value(on, "--enemy", "ID=COUNT,...", [this](const std::string& v) { Army("--enemy", v, setup_.enemy, enemy_); });
    cli.Value(on, "--time-limit", "a number of seconds", [this](const std::string& v) {
        Saw("--time-limit");
        if (std::string why = game::ParseTimeLimit(v, setup_.timeLimit); !why.empty()) throw Refused(why);
    });
    cli.Flag(on, "--json", [this] {
        Saw("--json");
        setup_.json = true;
    });
}

// Runs before the value is checked, so the option's name is kept even when its value is then
// refused.
void SkirmishOptions::Saw(const std::string& name) {
    if (first_.empty()) first_ = name;
}

void SkirmishOptions::Army(const std::string& name, const std::string& text, std::vector<game::ArmyEntry>& out,
                           bool& given) {
    Saw(name);
    // A second army for a side would silently replace the first.
    if (given) throw Refused(name + " is given twice");
    if (std::string why = game::ParseArmy(text, out); !why.empty()) throw Refused(name + ": " + why);
    // Reached only once the army has parsed, which is what Missing relies on.
    given = true;
}

std::string SkirmishOptions::Missing() const {
    if (!player_) return "--player ID=COUNT,... is required";
    if (!enemy_) return "--enemy ID=COUNT,... is required";
    return {};
}

// The reader keeps a reference to seed, so the variable must outlive the parse.
void AddSeedOption(CommandLine& cli, CLI::App& on, uint64_t& seed) {
    cli.Value(on, "--seed", "a value", [&seed](const std::string& v) {
        if (!game::ParseSeed(v, seed)) throw Refused("--seed needs a whole number, not '" + v + "'");
    });
}

std::string SkirmishUsage() {
    return "skirmish --player ID=COUNT,... --enemy ID=COUNT,... [--seed N] [--time-limit SECONDS] [--json]";
}

}  // namespace wightmoor_cli
