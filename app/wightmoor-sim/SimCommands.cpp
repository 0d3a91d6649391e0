#include "app/wightmoor-sim/SimCommands.h"

#include <filesystem>
#include <memory>

#include "app/cli/CommandLine.h"
#include "app/cli/SkirmishOptions.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ContentTypes.h"
#include "game/skirmish/Skirmish.h"
#include "game/skirmish/SkirmishSetup.h"

namespace wightmoor_sim {

std::string SimUsage() {
    return "usage: wightmoor-sim [--content DIR] COMMAND\n"
           "  units                 every unit id, one a line: ID<TAB>player|enemy<TAB>Name\n"
           "  " + wightmoor_cli::SkirmishUsage() + "\n"
           "                        two armies fight it out headless; the same seed gives the same battle\n";
}

namespace {

// The command line read: which command, on what content, and the skirmish to fight.
struct SimCommandLine {
    std::string contentDir = "content";
    std::string command;  // "units" or "skirmish"; empty when only --help was asked
    bool help = false;
    game::SkirmishSetup setup;
};

// Empty when the command line is good, else the reason.
std::string ReadCommandLine(const std::vector<std::string>& args, SimCommandLine& c) {
    CLI::App app{"wightmoor-sim"};
    wightmoor_cli::CommandLine cli(app);
    cli.Flag(app, "--help,-h", c.help);
    cli.Value(app, "--content", "a folder", [&c](const std::string& v) { c.contentDir = v; });
    CLI::App* units = app.add_subcommand("units");
    CLI::App* skirmish = app.add_subcommand("skirmish");
    app.require_subcommand(0, 1);
    cli.Flag(*skirmish, "--help,-h", c.help);
    wightmoor_cli::SkirmishOptions options(cli, *skirmish, c.setup);
    wightmoor_cli::AddSeedOption(cli, *skirmish, c.setup.seed);

    if (std::string why = cli.Parse(args); !why.empty()) return why;
    if (auto extra = wightmoor_cli::FirstUnexpected(app)) return "unknown command \"" + *extra + "\"";
    if (units->parsed()) c.command = "units";
    if (skirmish->parsed()) c.command = "skirmish";
    if (c.help) return {};
    if (c.command.empty()) return "no command given";
    if (wightmoor_cli::FirstUnexpected(*units)) return "units takes no arguments";
    if (auto extra = wightmoor_cli::FirstUnexpected(*skirmish)) return "unknown argument \"" + *extra + "\"";
    if (c.command == "skirmish") return options.Missing();
    return {};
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

    engine::WorldOptions wo;
    wo.seed = setup.seed;
    wo.logEcho = false;  // the battle's log is read below; the report stays clean
    engine::World world(wo);
    db.settings().ApplyTo(world);
    int code = 0;
    {
        game::Skirmish skirmish(world, db);
        skirmish.SetHeadless(true);
        std::string why = skirmish.Check(setup);
        if (!why.empty()) {
            err << "wightmoor-sim: " << why << "\n";
            code = 2;
        } else {
            skirmish.Deploy(setup);
            game::SkirmishResult r = skirmish.Run();
            out << (setup.json ? game::FormatSkirmishJson(r) : game::FormatSkirmishText(r));
        }
        for (const auto& m : world.log().messages()) {
            if (m.level == engine::LogLevel::Error) err << "wightmoor-sim: " << m.text << "\n";
        }
    }
    world.ResetScene();
    return code;
}

}  // namespace wightmoor_sim
