#include "app/wightmoor-sim/SimCommands.h"

#include <filesystem>
#include <memory>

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
           "  " + game::SkirmishUsage() + "\n"
           "                        two armies fight it out headless; the same seed gives the same battle\n";
}

int RunSim(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = argsIn;
    std::string contentDir = "content";
    if (args.size() >= 2 && args[0] == "--content") {
        contentDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << SimUsage();
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    if (command != "units" && command != "skirmish") {
        err << "wightmoor-sim: unknown command \"" << command << "\"\n" << SimUsage();
        return 2;
    }
    game::SkirmishSetup setup;
    if (command == "skirmish") {
        std::string why = game::ParseSkirmishArguments({args.begin() + 1, args.end()}, setup);
        if (!why.empty()) {
            err << "wightmoor-sim: " << why << "\n" << SimUsage();
            return 2;
        }
    } else if (args.size() > 1) {
        err << "wightmoor-sim: units takes no arguments\n";
        return 2;
    }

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
