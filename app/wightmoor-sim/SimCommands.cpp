/*
 * Runs the simulator's command line from arguments to exit code. The arguments are read into one
 * structure and checked as far as they can be without content; then the content is loaded, except
 * for merge, and the chosen command gets the database, its options and the output streams. Battles
 * and skirmishes fought here each get a new world made from the seed, so one fight leaves nothing
 * in the world of the next. The worker command serves the sweeps: it reads jobs as lines and
 * answers with lines of the battle file. A refused command line gives 2, a missing content folder
 * or a battle that cannot be set up gives 1.
 */
#include "app/wightmoor-sim/SimCommands.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <memory>

#include "app/cli/CommandLine.h"
#include "app/cli/SkirmishOptions.h"
#include "app/wightmoor-sim/SimWorkers.h"
#include "app/wightmoor-sim/SweepCommands.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ContentTypes.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/skirmish/BattleSim.h"
#include "game/skirmish/BattleStrategies.h"
#include "game/skirmish/Skirmish.h"
#include "game/skirmish/SkirmishSetup.h"

namespace wightmoor_sim {

// Printed for --help and also after a refused command line. The skirmish line comes from the
// shared command-line code. The worker command is not listed, as it serves run and balance rather
// than a person typing.
std::string SimUsage() {
    return "usage: wightmoor-sim [--content DIR] COMMAND\n"
           "  units                 every unit id, one a line: ID<TAB>player|enemy<TAB>Name\n"
           "  " + wightmoor_cli::SkirmishUsage() + "\n"
           "                        two armies fight it out headless; the same seed gives the same battle\n"
           "  battle --wanted L [--crisis C] [--necromancer ID] [--strategy S] [--seed N] [--time-limit SECONDS] [--json]\n"
           "                        the game's battle of a wanted level, played headless by a simple\n"
           "                        necromancer (the game's first, or ID) who takes mutations by a fixed\n"
           "                        rule; the same seed gives the same battle\n"
           "  run --wanted L [--crisis C] [--necromancer ID] [--strategy S] (--seeds N | --seed-from A --seed-to B)\n"
           "      [--jobs J] [--time-limit SECONDS] [--json]\n"
           "                        many seeded battles on worker processes: the win rate with its 95%\n"
           "                        interval, battle durations and levels reached\n"
           "  balance [--seeds N | --seed-from A --seed-to B] [--out DIR] [--wanted LEVELS] [--crisis LEVELS]\n"
           "      [--necromancers IDS] [--strategy S] [--jobs J] [--time-limit SECONDS]\n"
           "                        sweeps wanted levels, crisis levels and necromancers; writes the battles,\n"
           "                        summary tables (CSV) and charts (SVG) to DIR (default balance)\n"
           "  merge DIR... --out DIR\n"
           "                        joins the reports of shards (one sweep split by seed range) into one\n";
}

namespace {

// The command line read: which command, on what content, and the skirmish or battle to fight.
struct SimCommandLine {
    std::string contentDir = "content";
    std::string command;  // "units", "skirmish" or "battle"; empty when only --help was asked
    bool help = false;
    game::SkirmishSetup setup;
    game::BattleSetup battle;
    // A level of 0 is valid, so the level itself cannot show whether --wanted was there.
    bool wantedGiven = false;
    // Filled by run, balance and merge alike. The command line allows one command at a time, so
    // their options do not mix.
    SweepOptions sweep;
};

// Levels of a sweep's list, from 0 to kMaxLevel.
std::vector<int> ReadLevels(const std::string& option, const std::string& v);

// A level of the progression: a whole number from 0 to kMaxLevel.
constexpr int kMaxLevel = 1000;
// The whole text has to be a number in range: "12" passes, while "", "12a", "-1" and "1001" are
// refused. Failure throws Refused with the full message, so the callbacks that use the level need
// no check of their own.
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
    // Options are first declared with callbacks that write into `c`; these run inside cli.Parse.
    // Checks that need the whole command line, such as a required option that is absent, can only
    // follow after it.
    CLI::App app{"wightmoor-sim"};
    wightmoor_cli::CommandLine cli(app);
    cli.Flag(app, "--help,-h", c.help);
    cli.Value(app, "--content", "a folder", [&c](const std::string& v) { c.contentDir = v; });
    CLI::App* units = app.add_subcommand("units");
    CLI::App* skirmish = app.add_subcommand("skirmish");
    CLI::App* battle = app.add_subcommand("battle");
    CLI::App* run = app.add_subcommand("run");
    CLI::App* balance = app.add_subcommand("balance");
    CLI::App* merge = app.add_subcommand("merge");
    CLI::App* worker = app.add_subcommand("worker");
    // Zero commands are allowed here so that a bare --help gets through; a line with neither is
    // refused further down with a message of its own.
    app.require_subcommand(0, 1);
    cli.Flag(*skirmish, "--help,-h", c.help);
    // Kept in a variable because Missing() is asked after the parse whether the skirmish lacks
    // something.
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
        // ParseTimeLimit gives its reason as text, empty when the value is good, and that text
        // becomes the refusal.
        if (std::string why = game::ParseTimeLimit(v, c.battle.timeLimit); !why.empty()) throw wightmoor_cli::Refused(why);
    });
    cli.Value(*battle, "--necromancer", "a necromancer's id", [&c](const std::string& v) {
        // The stored name doubles as the sign that the option was given. That works because an
        // empty value is refused on the next line; otherwise an empty first use would go
        // unnoticed.
        if (!c.battle.necromancer.empty()) throw wightmoor_cli::Refused("--necromancer is given twice");
        if (v.empty()) throw wightmoor_cli::Refused("--necromancer needs a necromancer's id");
        c.battle.necromancer = v;
    });
    cli.Value(*battle, "--strategy", "a strategy's id", [&c](const std::string& v) {
        if (v.empty()) throw wightmoor_cli::Refused("--strategy needs a strategy's id");
        c.battle.strategy = v;
    });
    cli.Flag(*battle, "--json", c.battle.json);
    wightmoor_cli::AddSeedOption(cli, *battle, c.battle.seed);

    SweepOptions& o = c.sweep;
    for (CLI::App* sweep : {run, balance}) {
        cli.Flag(*sweep, "--help,-h", c.help);
        cli.Value(*sweep, "--strategy", "a strategy's id", [&o](const std::string& v) {
            if (v.empty()) throw wightmoor_cli::Refused("--strategy needs a strategy's id");
            o.strategy = v;
        });
        // Reads one of the three seed numbers. The optional tells "not given" from the valid seed
        // 0 and makes a second use of the option an error. The bound of 1000000 holds for --seeds
        // alone, since a seed itself may be any number ParseSeed reads; `min` is 1 for --seeds, so
        // a sweep of no battles is refused.
        auto count = [&o](const std::string& option, const std::string& v, std::optional<uint64_t>& out, uint64_t min) {
            uint64_t n = 0;
            if (out) throw wightmoor_cli::Refused(option + " is given twice");
            if (!game::ParseSeed(v, n) || n < min || (option == "--seeds" && n > 1000000)) {
                throw wightmoor_cli::Refused(option + (option == "--seeds" ? " needs a whole number from 1 to 1000000"
                                                                           : " needs a whole number (a seed)") +
                                             ", not '" + v + "'");
            }
            out = n;
        };
        // `count` lives for one pass of this loop, but the callbacks run later, in cli.Parse, so
        // each holds a copy. The options they write to belong to `c`, which the caller owns and
        // which is still there then.
        cli.Value(*sweep, "--seeds", "a number of battles", [&o, count](const std::string& v) { count("--seeds", v, o.seeds, 1); });
        cli.Value(*sweep, "--seed-from", "a seed", [&o, count](const std::string& v) { count("--seed-from", v, o.seedFrom, 0); });
        cli.Value(*sweep, "--seed-to", "a seed", [&o, count](const std::string& v) { count("--seed-to", v, o.seedTo, 0); });
        cli.Value(*sweep, "--jobs", "a number of workers", [&o](const std::string& v) {
            int n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Empty text, trailing characters, overflow and numbers outside the range share one
            // message: "8" passes, "8x" stops at the x, and "0" is too small.
            if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < 1 || n > 256) {
                throw wightmoor_cli::Refused("--jobs needs a whole number from 1 to 256, not '" + v + "'");
            }
            o.jobs = n;
        });
        cli.Value(*sweep, "--time-limit", "a number of seconds", [&o](const std::string& v) {
            if (std::string why = game::ParseTimeLimit(v, o.timeLimit); !why.empty()) throw wightmoor_cli::Refused(why);
        });
    }
    cli.Value(*run, "--wanted", "a wanted level", [&o](const std::string& v) {
        if (o.wantedGiven) throw wightmoor_cli::Refused("--wanted is given twice");
        o.wanted = ReadLevel("--wanted", v);
        o.wantedGiven = true;
    });
    cli.Value(*run, "--crisis", "a crisis level", [&o](const std::string& v) { o.crisis = ReadLevel("--crisis", v); });
    cli.Value(*run, "--necromancer", "a necromancer's id", [&o](const std::string& v) {
        if (!o.necromancer.empty()) throw wightmoor_cli::Refused("--necromancer is given twice");
        if (v.empty()) throw wightmoor_cli::Refused("--necromancer needs a necromancer's id");
        o.necromancer = v;
    });
    cli.Flag(*run, "--json", o.json);
    cli.Value(*balance, "--wanted", "a list of wanted levels", [&o](const std::string& v) {
        // A list given twice is replaced by the later one, unlike run's single level, where a
        // second --wanted is refused.
        o.wantedList = ReadLevels("--wanted", v);
        o.wantedGiven = true;
    });
    cli.Value(*balance, "--crisis", "a list of crisis levels", [&o](const std::string& v) {
        o.crisisList = ReadLevels("--crisis", v);
        o.crisisGiven = true;
    });
    cli.Value(*balance, "--necromancers", "a list of necromancers' ids", [&o](const std::string& v) {
        // Cleared first, so a repeated option replaces the earlier list instead of adding to it.
        // "A,B" gives two ids and "A,,B" is refused at its empty item. An empty value gives the
        // loop nothing to read, which the check after the loop catches.
        o.necromancers.clear();
        std::string item;
        std::istringstream in(v);
        while (std::getline(in, item, ',')) {
            if (item.empty()) throw wightmoor_cli::Refused("--necromancers needs ids parted by commas, not '" + v + "'");
            o.necromancers.push_back(item);
        }
        if (o.necromancers.empty()) throw wightmoor_cli::Refused("--necromancers needs ids parted by commas, not ''");
        o.necromancersGiven = true;
    });
    for (CLI::App* report : {balance, merge}) {
        cli.Value(*report, "--out", "a folder", [&o](const std::string& v) {
            if (v.empty()) throw wightmoor_cli::Refused("--out needs a folder, not ''");
            o.out = v;
        });
    }
    cli.Flag(*merge, "--help,-h", c.help);

    // The order of the checks decides which reason is shown: first what the parser refuses, then
    // an unknown command, then leftover words of the command, then missing options.
    if (std::string why = cli.Parse(args); !why.empty()) return why;
    if (auto extra = wightmoor_cli::FirstUnexpected(app)) return "unknown command \"" + *extra + "\"";
    if (units->parsed()) c.command = "units";
    if (skirmish->parsed()) c.command = "skirmish";
    if (battle->parsed()) c.command = "battle";
    if (run->parsed()) c.command = "run";
    if (balance->parsed()) c.command = "balance";
    if (merge->parsed()) c.command = "merge";
    if (worker->parsed()) c.command = "worker";
    // Help is answered before the checks for a command and its required options, so "--help" alone
    // and "run --help" without --wanted both work.
    if (c.help) return {};
    if (c.command.empty()) return "no command given";
    if (wightmoor_cli::FirstUnexpected(*units)) return "units takes no arguments";
    if (auto extra = wightmoor_cli::FirstUnexpected(*skirmish)) return "unknown argument \"" + *extra + "\"";
    if (auto extra = wightmoor_cli::FirstUnexpected(*battle)) return "unknown argument \"" + *extra + "\"";
    if (auto extra = wightmoor_cli::FirstUnexpected(*run)) return "unknown argument \"" + *extra + "\"";
    if (auto extra = wightmoor_cli::FirstUnexpected(*balance)) return "unknown argument \"" + *extra + "\"";
    if (wightmoor_cli::FirstUnexpected(*worker)) return "worker takes no arguments";
    if (c.command == "merge") {
        // merge declares no option for its folders, so they arrive as the words the parser left
        // over. A leftover that begins with '-' is an unknown option and must not be taken for a
        // folder.
        o.inputs = merge->remaining();
        for (const std::string& in : o.inputs) {
            if (in.rfind("-", 0) == 0) return "unknown argument \"" + in + "\"";
        }
        if (o.inputs.empty()) return "merge needs the folders of the shards (merge DIR... --out DIR)";
        // balance has a default folder, merge has none, so it must be told where to write.
        if (o.out.empty()) return "--out DIR is required";
    }
    if (c.command == "run") {
        if (!o.wantedGiven) return "--wanted L is required";
        return CheckSeedOptions(o, true);
    }
    if (c.command == "balance") return CheckSeedOptions(o, false);
    if (c.command == "skirmish") return options.Missing();
    if (c.command == "battle" && !c.wantedGiven) return "--wanted L is required";
    // Runs before the content is loaded, so a refused strategy does not cost a load.
    if (c.command == "battle") return CheckStrategy(c.battle.strategy);
    return {};
}

// ParseLevelList throws its reason as a plain string. It is turned into Refused here, the type the
// other option callbacks throw.
std::vector<int> ReadLevels(const std::string& option, const std::string& v) {
    try {
        return ParseLevelList(option, v, kMaxLevel);
    } catch (const std::string& why) {
        throw wightmoor_cli::Refused(why);
    }
}

// Passes on errors only; messages of other levels stay in the log. The exit code is not changed by
// what is found.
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
    // Has to be set before the world is constructed, as the world takes its options then.
    wo.seed = seed;
    wo.logEcho = false;  // the battle's log is read below; the report stays clean
    engine::World world(wo);
    // The content's settings go in before the fight, which would otherwise start without them.
    db.settings().ApplyTo(world);
    const int code = fight(world);  // what it made is gone by now, but for the scene
    // The log is read before the scene is reset, so messages logged by the reset itself are not
    // printed.
    PrintLogErrors(world, err);
    world.ResetScene();
    return code;
}

int RunBattle(const engine::AssetDatabase& db, const game::BattleSetup& setup, std::ostream& out, std::ostream& err) {
    // An empty name is let through and means the game's first necromancer. An unknown name is a
    // mistake on the command line, so it gives 2 before a world is built, together with the names
    // that would have worked.
    if (!setup.necromancer.empty() && game::BattleSim::FindNecromancer(db, setup.necromancer) == nullptr) {
        std::string known;
        // The ids cover the whole content. Get yields null for an asset that is not a necromancer,
        // and such ids are passed over.
        for (const std::string& id : db.ids()) {
            if (const auto* n = db.Get<game::SO_Necromancer>(id)) known += (known.empty() ? "" : ", ") + n->UID;
        }
        err << "wightmoor-sim: no necromancer '" << setup.necromancer << "' (the content has: " << known << ")\n";
        return 2;
    }
    return InFreshWorld(db, setup.seed, err, [&](engine::World& world) {
        game::BattleSim battle(world, db);
        // Asked before Start, since a battle with a problem must not be started. It gives 1 rather
        // than 2 because the command line was not at fault.
        if (!battle.problem().empty()) {
            err << "wightmoor-sim: " << battle.problem() << "\n";
            return 1;
        }
        battle.Start(setup);
        const game::BattleResult r = battle.Run();
        // The exit code is 0 whichever side won; the outcome stands in the report alone.
        out << (setup.json ? game::FormatBattleJson(r) : game::FormatBattleText(r));
        return 0;
    });
}

// A worker of run and balance: fights the battle of each job line of `in` and answers each with
// the battle's line of the battle file (or "error<TAB>why"), until `in` ends.
int RunWorker(const engine::AssetDatabase& db, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    // Jobs are fought one at a time in the order read, so answers come back in the order of the
    // jobs. The end of the input is the normal way to stop a worker.
    while (std::getline(in, line)) {
        WorkerJob job;
        if (!ParseJobLine(line, job)) {
            // std::endl flushes as well as ending the line. Without the flush an answer could sit
            // in the buffer while the reader at the other end of a pipe waits for it. A line that
            // is not a job gets an error answer too, and the worker goes on with the next.
            out << "error\tnot a job: '" << line << "'" << std::endl;
            continue;
        }
        game::BattleSetup setup;
        setup.wanted = job.wanted;
        setup.crisis = job.crisis;
        setup.seed = job.seed;
        setup.timeLimit = job.timeLimit;
        setup.necromancer = job.necromancer;
        setup.strategy = job.strategy;
        // The returned code is not needed: a battle that cannot be set up has already been
        // answered with its error line. A new world for each job keeps a battle independent of
        // those this worker fought before, whichever worker gets it.
        InFreshWorld(db, setup.seed, err, [&](engine::World& world) {
            game::BattleSim battle(world, db);
            if (!battle.problem().empty()) {
                out << "error\t" << battle.problem() << std::endl;
                return 1;
            }
            battle.Start(setup);
            // A job may leave the strategy empty to mean the default. The record gets the
            // default's id instead of the blank, so the battle file names the strategy that was
            // played.
            const std::string strategy = job.strategy.empty() ? game::DefaultBattleStrategy() : job.strategy;
            out << CsvRow(RecordOf(battle.Run(), strategy, job.seed)) << std::endl;
            return 0;
        });
    }
    return 0;
}

int RunSkirmish(const engine::AssetDatabase& db, const game::SkirmishSetup& setup, std::ostream& out,
                std::ostream& err) {
    return InFreshWorld(db, setup.seed, err, [&](engine::World& world) {
        game::Skirmish skirmish(world, db);
        skirmish.SetHeadless(true);
        // The check is a method of the skirmish, which needs a world, so a bad set-up shows only
        // here, inside the fresh world. It gives 2, as a refused command line does, and nothing is
        // deployed.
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
    // The form for ordinary use, with the default environment and standard input, which the worker
    // command alone reads.
    return RunSim(args, out, err, SimEnvironment{}, std::cin);
}

// The caller can supply the environment and the input here, so the worker's jobs may come from any
// stream. The steps run from cheap to costly: read the arguments, answer help, merge, look for the
// folder, and only then load the content.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const SimEnvironment& env,
           std::istream& in) {
    SimCommandLine c;
    if (std::string why = ReadCommandLine(args, c); !why.empty()) {
        err << "wightmoor-sim: " << why << "\n" << SimUsage();
        return 2;
    }
    if (c.help) {
        // Help that was asked for is a result and goes to `out` with code 0; after a mistake the
        // same text goes to `err` with 2.
        out << SimUsage();
        return 0;
    }
    const std::string& contentDir = c.contentDir;
    const std::string& command = c.command;
    const game::SkirmishSetup& setup = c.setup;

    if (command == "merge") return RunMerge(c.sweep, out, err);  // the shards carry what it needs
    std::error_code ec;
    // This form reports through `ec` instead of throwing, so a missing folder, a plain file and a
    // path that cannot be looked up all lead to the message below.
    if (!std::filesystem::is_directory(contentDir, ec)) {
        err << "wightmoor-sim: no content folder at '" << contentDir << "' (run from the game's folder, or give --content DIR)\n";
        return 1;
    }
    // The types are registered before Load, which needs them to make assets. `types` is declared
    // ahead of the database built on it, so it is also destroyed after it.
    engine::TypeRegistry types;
    game::RegisterContentTypes(types);
    engine::AssetDatabase db(types);
    db.Load(contentDir);
    // A worker's content is the run's own, whose problems the run has printed already.
    if (command != "worker") {
        // Problems in the content are shown but do not stop the command, which goes on with what
        // was loaded.
        for (const auto& p : db.problems().Sorted()) err << "wightmoor-sim: content: " << p.ToString() << "\n";
    }

    if (command == "units") {
        out << game::ListUnitTypes(db);
        return 0;
    }

    if (command == "battle") return RunBattle(db, c.battle, out, err);
    if (command == "worker") return RunWorker(db, in, out, err);
    if (command == "run") return RunMany(db, contentDir, c.sweep, env, out, err);
    if (command == "balance") return RunBalance(db, contentDir, c.sweep, env, out, err);
    // Only skirmish is left at this point: an empty command was refused while reading the
    // arguments, and the other commands have returned above.
    return RunSkirmish(db, setup, out, err);
}

}  // namespace wightmoor_sim
