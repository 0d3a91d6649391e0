#include "app/wightmoor-sim/SimCommands.h"

#include <charconv>
#include <filesystem>
#include <memory>

#include "app/cli/CommandLine.h"
#include "app/cli/SkirmishOptions.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ContentTypes.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/skirmish/BattleSim.h"
#include "game/skirmish/Skirmish.h"
#include "game/skirmish/SkirmishSetup.h"

namespace wightmoor_sim {

std::string SimUsage() {
    return "usage: wightmoor-sim [--content DIR] COMMAND\n"
           "  units                 every unit id, one a line: ID<TAB>player|enemy<TAB>Name\n"
           "  " + wightmoor_cli::SkirmishUsage() + "\n"
           "                        two armies fight it out headless; the same seed gives the same battle\n"
           "  battle --wanted L [--crisis C] [--necromancer ID] [--seed N] [--time-limit SECONDS] [--json]\n"
           "                        the game's battle of a wanted level, played headless by a simple\n"
           "                        necromancer (the game's first, or ID) who takes mutations by a fixed\n"
           "                        rule; the same seed gives the same battle\n";
}

namespace {

// The command line read: which command, on what content, and the skirmish or battle to fight.
struct SimCommandLine {
    std::string contentDir = "content";
    std::string command;  // "units", "skirmish" or "battle"; empty when only --help was asked
    bool help = false;
    game::SkirmishSetup setup;
    game::BattleSetup battle;
    bool wantedGiven = false;
};

// A level of the progression: a whole number from 0 to kMaxLevel.
constexpr int kMaxLevel = 1000;
int ReadLevel(const std::string& option, const std::string& v) {
    int out = 0;
    const char* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, out);
    if (v.empty() || ec != std::errc() || p != end || out < 0 || out > kMaxLevel) {
        throw wightmoor_cli::Refused(option + " needs a whole number from 0 to " + std::to_string(kMaxLevel) + ", not '" +
                                     v + "'");
    }
    return out;
}

// Empty when the command line is good, else the reason.
std::string ReadCommandLine(const std::vector<std::string>& args, SimCommandLine& c) {
    CLI::App app{"wightmoor-sim"};
    wightmoor_cli::CommandLine cli(app);
    cli.Flag(app, "--help,-h", c.help);
    cli.Value(app, "--content", "a folder", [&c](const std::string& v) { c.contentDir = v; });
    CLI::App* units = app.add_subcommand("units");
    CLI::App* skirmish = app.add_subcommand("skirmish");
    CLI::App* battle = app.add_subcommand("battle");
    app.require_subcommand(0, 1);
    cli.Flag(*skirmish, "--help,-h", c.help);
    wightmoor_cli::SkirmishOptions options(cli, *skirmish, c.setup);
    wightmoor_cli::AddSeedOption(cli, *skirmish, c.setup.seed);
    cli.Flag(*battle, "--help,-h", c.help);
    cli.Value(*battle, "--wanted", "a wanted level", [&c](const std::string& v) {
        if (c.wantedGiven) throw wightmoor_cli::Refused("--wanted is given twice");
        c.battle.wanted = ReadLevel("--wanted", v);
        c.wantedGiven = true;
    });
    cli.Value(*battle, "--crisis", "a crisis level", [&c](const std::string& v) { c.battle.crisis = ReadLevel("--crisis", v); });
    cli.Value(*battle, "--time-limit", "a number of seconds", [&c](const std::string& v) {
        if (std::string why = game::ParseTimeLimit(v, c.battle.timeLimit); !why.empty()) throw wightmoor_cli::Refused(why);
    });
    cli.Value(*battle, "--necromancer", "a necromancer's id", [&c](const std::string& v) {
        if (!c.battle.necromancer.empty()) throw wightmoor_cli::Refused("--necromancer is given twice");
        if (v.empty()) throw wightmoor_cli::Refused("--necromancer needs a necromancer's id");
        c.battle.necromancer = v;
    });
    cli.Flag(*battle, "--json", c.battle.json);
    wightmoor_cli::AddSeedOption(cli, *battle, c.battle.seed);

    if (std::string why = cli.Parse(args); !why.empty()) return why;
    if (auto extra = wightmoor_cli::FirstUnexpected(app)) return "unknown command \"" + *extra + "\"";
    if (units->parsed()) c.command = "units";
    if (skirmish->parsed()) c.command = "skirmish";
    if (battle->parsed()) c.command = "battle";
    if (c.help) return {};
    if (c.command.empty()) return "no command given";
    if (wightmoor_cli::FirstUnexpected(*units)) return "units takes no arguments";
    if (auto extra = wightmoor_cli::FirstUnexpected(*skirmish)) return "unknown argument \"" + *extra + "\"";
    if (auto extra = wightmoor_cli::FirstUnexpected(*battle)) return "unknown argument \"" + *extra + "\"";
    if (c.command == "skirmish") return options.Missing();
    if (c.command == "battle" && !c.wantedGiven) return "--wanted L is required";
    return {};
}

void PrintLogErrors(engine::World& world, std::ostream& err) {
    for (const auto& m : world.log().messages()) {
        if (m.level == engine::LogLevel::Error) err << "wightmoor-sim: " << m.text << "\n";
    }
}

// A fight in a fresh world of the seed: `fight(world)` gives the exit code; the errors the
// world logged follow the report.
template <class Fight>
int InFreshWorld(const engine::AssetDatabase& db, uint64_t seed, std::ostream& err, Fight fight) {
    engine::WorldOptions wo;
    wo.seed = seed;
    wo.logEcho = false;  // the battle's log is read below; the report stays clean
    engine::World world(wo);
    db.settings().ApplyTo(world);
    const int code = fight(world);  // what it made is gone by now, but for the scene
    PrintLogErrors(world, err);
    world.ResetScene();
    return code;
}

int RunBattle(const engine::AssetDatabase& db, const game::BattleSetup& setup, std::ostream& out, std::ostream& err) {
    if (!setup.necromancer.empty() && game::BattleSim::FindNecromancer(db, setup.necromancer) == nullptr) {
        std::string known;
        for (const std::string& id : db.ids()) {
            if (const auto* n = db.Get<game::SO_Necromancer>(id)) known += (known.empty() ? "" : ", ") + n->UID;
        }
        err << "wightmoor-sim: no necromancer '" << setup.necromancer << "' (the content has: " << known << ")\n";
        return 2;
    }
    return InFreshWorld(db, setup.seed, err, [&](engine::World& world) {
        game::BattleSim battle(world, db);
        if (!battle.problem().empty()) {
            err << "wightmoor-sim: " << battle.problem() << "\n";
            return 1;
        }
        battle.Start(setup);
        const game::BattleResult r = battle.Run();
        out << (setup.json ? game::FormatBattleJson(r) : game::FormatBattleText(r));
        return 0;
    });
}

int RunSkirmish(const engine::AssetDatabase& db, const game::SkirmishSetup& setup, std::ostream& out,
                std::ostream& err) {
    return InFreshWorld(db, setup.seed, err, [&](engine::World& world) {
        game::Skirmish skirmish(world, db);
        skirmish.SetHeadless(true);
        if (std::string why = skirmish.Check(setup); !why.empty()) {
            err << "wightmoor-sim: " << why << "\n";
            return 2;
        }
        skirmish.Deploy(setup);
        const game::SkirmishResult r = skirmish.Run();
        out << (setup.json ? game::FormatSkirmishJson(r) : game::FormatSkirmishText(r));
        return 0;
    });
}

}  // namespace

int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SimCommandLine c;
    if (std::string why = ReadCommandLine(args, c); !why.empty()) {
        err << "wightmoor-sim: " << why << "\n" << SimUsage();
        return 2;
    }
    if (c.help) {
        out << SimUsage();
        return 0;
    }
    const std::string& contentDir = c.contentDir;
    const std::string& command = c.command;
    const game::SkirmishSetup& setup = c.setup;

    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        err << "wightmoor-sim: no content folder at '" << contentDir << "' (run from the game's folder, or give --content DIR)\n";
        return 1;
    }
    engine::TypeRegistry types;
    game::RegisterContentTypes(types);
    engine::AssetDatabase db(types);
    db.Load(contentDir);
    for (const auto& p : db.problems().Sorted()) err << "wightmoor-sim: content: " << p.ToString() << "\n";

    if (command == "units") {
        out << game::ListUnitTypes(db);
        return 0;
    }

    if (command == "battle") return RunBattle(db, c.battle, out, err);
    return RunSkirmish(db, setup, out, err);
}

}  // namespace wightmoor_sim
