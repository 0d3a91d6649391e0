/*
 * Checks the simulator's many-battle commands: run, which sums up a range of seeds, balance, which
 * writes a report folder, and merge, which joins such folders. The command itself runs in-process,
 * but its battles are fought by worker processes, started from the built simulator or from shell
 * scripts that fail on purpose. The built simulator must therefore exist before these tests run.
 * Report folders live in a temporary folder that goes away with its test, and are compared as maps
 * from path to contents. The remaining tests call the statistics, the battle records and the
 * progress display directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/wightmoor-sim/BattleRecords.h"
#include "app/wightmoor-sim/SimCommands.h"
#include "app/wightmoor-sim/SimProgress.h"
#include "app/wightmoor-sim/SimStats.h"
#include "engine/io/Json.h"

namespace {

namespace fs = std::filesystem;

const std::string kSim = std::string(WIGHTMOOR_BINARY_DIR) + "/app/wightmoor-sim/wightmoor-sim";
const std::string kContent = std::string(WIGHTMOOR_SOURCE_DIR) + "/content";

struct SimRun {
    int code;
    std::string out, err;
};

// The simulator in-process, its workers started from `worker` (by default the built simulator).
SimRun Sim(std::vector<std::string> args, const std::string& worker = kSim) {
    args.insert(args.begin(), {"--content", kContent});
    std::ostringstream out, err;
    // Left empty, so a command that tried to read its standard input would meet the end of the
    // stream at once instead of waiting.
    std::istringstream in;
    wightmoor_sim::SimEnvironment env;
    env.self = worker;
    int code = wightmoor_sim::RunSim(args, out, err, env, in);
    return {code, out.str(), err.str()};
}

// A folder of the test's own, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the folders made within one of them.
        path = fs::temp_directory_path() / ("wightmoor-sim-test-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter++));
        // A process id can come round again, so a folder left by a run that was cut short is
        // cleared before use; old files in it would spoil the comparisons of whole folders.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        // With an error code to fill, remove_all reports a failure there instead of throwing,
        // which a destructor must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    static inline int counter = 0;
};

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, so comparing two files compares their exact
    // contents.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file under a folder, by its path inside it.
std::map<std::string, std::string> Files(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // Paths are taken relative to the folder, so two reports in different places get the same
        // keys and their maps can be compared directly.
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = ReadFile(e.path().string());
    }
    return files;
}

std::string Script(const TempFolder& dir, const std::string& name, const std::string& body) {
    const std::string path = dir / name;
    // The unnamed stream is closed at the end of this statement. The script is thus fully written,
    // and no longer open for writing, by the time a worker is started from it; a system may refuse
    // to run a file that is still open for writing.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(SimStats, TheWilsonIntervalOfAProportion) {
    struct Case {
        int wins, battles;
        double low, high;
    };
    // With z = 1.96, z squared is 3.8416. For 0 wins in 10 the upper end is 3.8416 / (10 + 3.8416)
    // = 0.2775. For 5 in 10 the middle is 0.5 and the half width 0.2634, which gives 0.2366 to
    // 0.7634. Swapping wins and losses mirrors the interval, as the rows for 0 and 10 wins in 10
    // show.
    const std::vector<Case> cases = {
        {0, 0, 0.0, 1.0},  // nothing known
        {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0}, {5, 10, 0.2366, 0.7634}, {50, 100, 0.4038, 0.5962},
        {1, 3, 0.0615, 0.7923}, {0, 1, 0.0, 0.7935}, {999, 1000, 0.9944, 0.9998},
    };
    for (const Case& c : cases) {
        const auto [low, high] = wightmoor_sim::WilsonInterval(c.wins, c.battles);
        // The expected values are rounded to four decimals, so half a unit of the fourth, 0.00005,
        // is the widest error the rounding can explain.
        EXPECT_NEAR(low, c.low, 5e-5) << c.wins << "/" << c.battles;
        // Exact at the ends: a rate of 0 must lie inside its own interval.
        if (c.low == 0.0) {
            EXPECT_EQ(low, 0.0) << c.wins << "/" << c.battles;
        }
        if (c.high == 1.0) {
            EXPECT_EQ(high, 1.0) << c.wins << "/" << c.battles;
        }
        EXPECT_NEAR(high, c.high, 5e-5) << c.wins << "/" << c.battles;
    }
    EXPECT_DOUBLE_EQ(wightmoor_sim::Median({3, 1, 2}), 2.0);
    // An even count has no middle value, so the two nearest the middle are averaged: 1, 2, 3, 4
    // gives (2 + 3) / 2 = 2.5. Both inputs are out of order, so Median has to cope with unsorted
    // values.
    EXPECT_DOUBLE_EQ(wightmoor_sim::Median({4, 1, 3, 2}), 2.5);
}

TEST(SimSweep, WrongArgumentsExitWithTwoAndTheReasonBeforeTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
        bool usage = true;  // found by the command line itself, so the usage follows
    };
    // The seed range can be given in two ways, and the cases cover neither, both, half of the
    // second, and a range that runs backwards. Lists are strict as well: a range such as 3-1 or an
    // empty id between two commas is refused rather than skipped. The two rows marked false name a
    // necromancer that the content does not have.
    const std::vector<Case> cases = {
        {{"run", "--seeds", "2"}, "--wanted L is required"},
        {{"run", "--wanted", "1"}, "--seeds N (or --seed-from A --seed-to B) is required"},
        {{"run", "--wanted", "1", "--seeds", "0"}, "--seeds needs a whole number from 1 to 1000000, not '0'"},
        {{"run", "--wanted", "1", "--seeds", "2", "--seeds", "3"}, "--seeds is given twice"},
        {{"run", "--wanted", "1", "--seeds", "3", "--seed-from", "1", "--seed-to", "3"},
         "give --seeds N or --seed-from A --seed-to B, not both"},
        {{"run", "--wanted", "1", "--seed-from", "5"}, "--seed-from A and --seed-to B go together"},
        {{"run", "--wanted", "1", "--seed-from", "5", "--seed-to", "2"}, "--seed-to 2 is below --seed-from 5"},
        {{"run", "--wanted", "1", "--seed-from", "x", "--seed-to", "2"}, "--seed-from needs a whole number (a seed), not 'x'"},
        {{"run", "--wanted", "1", "--seeds", "2", "--jobs", "0"}, "--jobs needs a whole number from 1 to 256, not '0'"},
        {{"run", "--wanted", "1", "--seeds", "2", "--strategy", "cheat"}, "unknown strategy 'cheat' (the strategies: greedy, level, random)"},
        {{"battle", "--wanted", "1", "--strategy", "cheat"}, "unknown strategy 'cheat' (the strategies: greedy, level, random)"},
        {{"run", "--wanted", "1", "--seeds", "2", "--time-limit", "-1"}, "--time-limit needs"},
        {{"run", "--wanted", "1", "--seeds", "2", "--out", "x"}, "unknown argument \"--out\""},
        {{"run", "--wanted", "1", "--seeds", "2", "--necromancer", "nobody"}, "no necromancer 'nobody' (the content has: ",
         false},
        {{"balance", "--wanted", "3-1"}, "--wanted needs levels from 0 to 1000 (a list such as 0-5,8), not '3-1'"},
        {{"balance", "--crisis", "1,x"}, "--crisis needs levels from 0 to 1000"},
        {{"balance", "--necromancers", "ash,,sable"}, "--necromancers needs ids parted by commas, not 'ash,,sable'"},
        {{"balance", "--necromancers", "nobody"}, "no necromancer 'nobody' (the content has: ", false},
        {{"balance", "--out", ""}, "--out needs a folder, not ''"},
        {{"balance", "--json"}, "unknown argument \"--json\""},
        {{"merge", "--out", "x"}, "merge needs the folders of the shards (merge DIR... --out DIR)"},
        {{"merge", "a", "b"}, "--out DIR is required"},
        {{"merge", "a", "--fast", "--out", "x"}, "unknown argument \"--fast\""},
    };
    for (const Case& c : cases) {
        SimRun r = Sim(c.args);
        EXPECT_EQ(r.code, 2) << c.message << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("wightmoor-sim: ", 0), 0u) << r.err;
        // The reason is searched for anywhere, not just after the program's name, because some
        // messages in the table give only a part of the line.
        const size_t reason = r.err.find(c.message);
        EXPECT_NE(reason, std::string::npos) << c.message << " in\n" << r.err;
        if (c.usage) {
            EXPECT_LT(reason, r.err.find("usage:")) << r.err;
        }
        EXPECT_EQ(r.out, "");
    }
}

TEST(SimSweep, RunPrintsTheWinRateWithItsIntervalAndOneJsonObject) {
    // Both ends of the seed range count, so 7 to 9 makes three battles, shared here by two
    // workers.
    SimRun j = Sim({"run", "--wanted", "1", "--seed-from", "7", "--seed-to", "9", "--jobs", "2", "--time-limit", "4",
                    "--json"});
    ASSERT_EQ(j.code, 0) << j.err;
    EXPECT_EQ(j.out.find('\n'), j.out.size() - 1);  // one line
    std::optional<engine::json::Value> v = engine::json::Parse(j.out);
    ASSERT_TRUE(v.has_value()) << j.out;
    EXPECT_EQ(v->Find("battles")->asInt(), 3);
    EXPECT_EQ(v->Find("failed")->asInt(), 0);
    const int wins = v->Find("wins")->asInt();
    EXPECT_EQ(wins + v->Find("losses")->asInt() + v->Find("draws")->asInt(), 3);
    const double rate = v->Find("win_rate")->asNumber(-1);
    // Draws stay in the divisor: with no wins and three draws the rate is 0 / 3, not a division by
    // zero.
    EXPECT_DOUBLE_EQ(rate, wins / 3.0);
    const auto& ci = v->Find("ci95")->asArray();
    ASSERT_EQ(ci.size(), 2u);
    // The rate may equal an end of the interval, since no wins give a lower end of exactly 0. The
    // ends themselves must differ, as three battles never settle the rate.
    EXPECT_LE(ci[0].asNumber(), rate);
    EXPECT_GE(ci[1].asNumber(), rate);
    EXPECT_LT(ci[0].asNumber(), ci[1].asNumber());
    for (const char* key : {"mean_seconds", "median_seconds", "level_mean", "level_median", "level_min", "level_max"}) {
        EXPECT_TRUE(v->Find(key) != nullptr && v->Find(key)->isNumber()) << key;
    }
    EXPECT_EQ(v->Find("seeds")->asString(), "7-9");
    // Neither a necromancer nor a strategy was given, so this and the next check pin the defaults
    // that the report names.
    EXPECT_EQ(v->Find("necromancer")->asString(), "mortis");
    EXPECT_EQ(v->Find("strategy")->asString(), "greedy");
    // Progress went to the error stream, a line now and then when it is no terminal.
    EXPECT_NE(j.err.find("run: 3/3 battles in "), std::string::npos) << j.err;
    // The error stream here is a string stream and no terminal, so a carriage return, which
    // rewrites a line in place, must not appear.
    EXPECT_EQ(j.err.find('\r'), std::string::npos);

    SimRun text = Sim({"run", "--wanted", "1", "--seeds", "2", "--time-limit", "4", "--necromancer", "ash"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.rfind("battles: 2 at wanted level 1, crisis level 0, necromancer ash, strategy greedy, seeds 1-2\n", 0),
              0u)
        << text.out;
    // Four seconds are too short to win, so there are 0 wins in 2 battles. The upper end is then
    // 3.8416 / (2 + 3.8416) = 0.658, and the lower end is 0.
    EXPECT_NE(text.out.find("win rate: 0.0% (95% Wilson interval 0.0% to 65.8%)\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("battle seconds: mean 4."), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("levels reached: mean "), std::string::npos) << text.out;
}

TEST(SimSweep, AWorkerThatDiesIsReportedAndTheRestAreFought) {
    TempFolder dir;
    // A worker that fights through the real one, but dies on the battle of seed 2.
    const std::string crashing = Script(dir, "crashing",
                                        "while read -r wanted crisis seed rest; do\n"
                                        "  if [ \"$seed\" = 2 ]; then kill -SEGV $$; fi\n"
                                        "  echo \"$wanted $crisis $seed $rest\" | \"" + kSim + "\" \"$@\"\n"
                                        "done\n");
    // With a single job all three seeds go through one worker slot, so seed 3 can be fought only
    // if a new worker replaces the dead one.
    SimRun r = Sim({"run", "--wanted", "1", "--seeds", "3", "--jobs", "1", "--time-limit", "2", "--json"}, crashing);
    // One lost battle makes the exit code 1, yet the report is still printed with the battles that
    // were fought.
    EXPECT_EQ(r.code, 1);
    std::optional<engine::json::Value> v = engine::json::Parse(r.out);
    ASSERT_TRUE(v.has_value()) << r.out << r.err;
    EXPECT_EQ(v->Find("battles")->asInt(), 2);  // seeds 1 and 3, on a fresh worker after the crash
    EXPECT_EQ(v->Find("failed")->asInt(), 1);
    ASSERT_EQ(v->Find("problems")->asArray().size(), 1u);
    EXPECT_NE(v->Find("problems")->asArray()[0].asString().find("seed 2: the worker (process "), std::string::npos);
    EXPECT_NE(r.err.find("the battle of wanted 1, crisis 0, necromancer the first, seed 2 failed: the worker (process "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(") was killed by signal 11"), std::string::npos) << r.err;

    // Workers that never answer, or never start: every battle fails, and the run still ends.
    const std::string quitting = Script(dir, "quitting", "exit 3\n");
    // The first worker starts but quits with code 3 before it reads a battle; the second is a path
    // where no file was made, so it cannot start at all. Twelve battles over two jobs means the
    // run must keep counting failures well after both slots have failed once.
    for (const std::string& worker : {quitting, dir / "missing"}) {
        SimRun none = Sim({"run", "--wanted", "1", "--seeds", "12", "--jobs", "2", "--json"}, worker);
        EXPECT_EQ(none.code, 1) << worker;
        std::optional<engine::json::Value> nv = engine::json::Parse(none.out);
        ASSERT_TRUE(nv.has_value()) << none.out << none.err;
        EXPECT_EQ(nv->Find("battles")->asInt(), 0);
        EXPECT_EQ(nv->Find("failed")->asInt(), 12);
        EXPECT_NE(none.err.find(worker == quitting ? "exited with code 3" : "cannot start"), std::string::npos) << none.err;
    }
}

TEST(SimSweep, TwoShardsMergedMakeTheReportOfOneRunOverBoth) {
    TempFolder dir;
    // One wanted level, two crisis levels and one necromancer make two set-ups, each fought once
    // per seed. Seeds 1-2 give four battles, seed 3 gives two, and the full run over seeds 1-3
    // gives six.
    const std::vector<std::string> sweep = {"balance", "--wanted", "1", "--crisis", "0,2", "--necromancers", "ash",
                                            "--time-limit", "3", "--jobs", "4"};
    // Copies the shared arguments on each call, so the three sweeps differ just in their seeds and
    // output folder. A difference in anything else would make the merged report unlike the full
    // one.
    auto balance = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = sweep;
        args.insert(args.end(), extra.begin(), extra.end());
        return Sim(args);
    };
    SimRun a = balance({"--seed-from", "1", "--seed-to", "2", "--out", dir / "a"});
    ASSERT_EQ(a.code, 0) << a.err;
    SimRun b = balance({"--seed-from", "3", "--seed-to", "3", "--out", dir / "b"});
    ASSERT_EQ(b.code, 0) << b.err;
    SimRun all = balance({"--seeds", "3", "--out", dir / "all"});
    ASSERT_EQ(all.code, 0) << all.err;
    EXPECT_NE(all.out.find("battles: 6 "), std::string::npos) << all.out;

    // The shards are handed over with the later seeds first, so merge has to put the rows in order
    // itself to match the full run.
    SimRun m = Sim({"merge", dir / "b", dir / "a", "--out", dir / "merged"});
    ASSERT_EQ(m.code, 0) << m.err;
    const auto merged = Files(dir / "merged"), whole = Files(dir / "all");
    for (const char* name : {"battles.csv", "sweep.json", "summary_wanted.csv", "summary_crisis.csv",
                             "summary_necromancer.csv", "summary_families.csv", "summary_mutations.csv",
                             "summary_mutation_kinds.csv", "summary_powers.csv", "charts/win_rate_by_wanted.svg",
                             "charts/win_rate_by_necromancer.svg", "charts/families.svg", "charts/mutations.svg",
                             "charts/powers.svg"}) {
        // Checked on the full run alone; the equality below then covers the merged folder, which
        // could otherwise pass by lacking the same file.
        EXPECT_TRUE(whole.count(name)) << name;
    }
    // Compares both the set of files and every byte in them. Anything that varies from run to run,
    // such as a wall-clock time or the output path, would break this if it were written into a
    // report.
    EXPECT_EQ(merged, whole);
    // One row a battle, by crisis level then seed, each with its necromancer's power.
    const std::string csv = whole.at("battles.csv");
    // Six battles and the header line make seven newlines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
    EXPECT_NE(csv.find("\n1,0,ash,greedy,1,draw,"), std::string::npos) << csv;
    // Seed 3 at crisis level 0 must come before seed 1 at crisis level 2, which shows that the
    // crisis level outranks the seed in the order.
    EXPECT_LT(csv.find("\n1,0,ash,greedy,3,"), csv.find("\n1,2,ash,greedy,1,")) << csv;
    EXPECT_NE(whole.at("summary_powers.csv").find("\nember_storm,0,6,0.0000,1.0000\n"), std::string::npos)
        << whole.at("summary_powers.csv");

    // Shards that overlap, or come from other content, are refused and nothing is written.
    SimRun overlap = Sim({"merge", dir / "a", dir / "all", "--out", dir / "bad"});
    EXPECT_EQ(overlap.code, 1);
    EXPECT_NE(overlap.err.find("their seed ranges overlap (seeds 1-2 are in both)"), std::string::npos) << overlap.err;
    std::string info = ReadFile(dir / "b/sweep.json");
    // The searched text is 12 characters long, so adding 12 lands on the first character of the
    // fingerprint. Four characters are replaced by four, which leaves the rest of the file as it
    // was and still readable as JSON.
    info.replace(info.find("\"content\": \"") + 12, 4, "beef");
    std::ofstream(dir / "b/sweep.json") << info;
    SimRun other = Sim({"merge", dir / "a", dir / "b", "--out", dir / "bad"});
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(other.err.find("their content fingerprints differ"), std::string::npos) << other.err;
    // Stands after both refusals, so it shows that neither of them even created the output folder.
    EXPECT_FALSE(fs::exists(dir / "bad"));
    // The parent folder exists but holds the reports in subfolders, not a report of its own, so
    // merge must not look further down for one.
    SimRun broken = Sim({"merge", dir / "a", dir.path.string(), "--out", dir / "bad"});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("is not a balance report: no "), std::string::npos) << broken.err;
}

TEST(SimSweep, ABattleLineReadsBackAsItWasWritten) {
    wightmoor_sim::BattleRecord r;
    r.wanted = 12;
    r.crisis = 3;
    r.necromancer = "ash";
    r.strategy = "default";
    // The largest 64-bit value. Read back through a double it would be rounded to 2^64, so this
    // catches a parser that does not treat seeds as whole numbers.
    r.seed = 18446744073709551615ull;
    r.winner = "failed";
    r.battleSeconds = 812.34;
    r.families = {{"Zombie", 40}, {"Lamia", 2}};
    r.mutations = {"evil_eye", "last_rites"};
    r.mutationKinds = {"Mutation_Stats", "Mutation_Custom"};
    r.powers = {"ember_storm", "last_rites"};
    // Quotes and a comma inside the text force the row to quote and escape this field; without
    // that the comma would split it into two columns.
    r.problem = "the worker said \"no\", then left";
    const std::string line = wightmoor_sim::CsvRow(r);
    std::string why;
    std::optional<wightmoor_sim::BattleRecord> back = wightmoor_sim::ParseCsvRow(line, why);
    ASSERT_TRUE(back.has_value()) << why;
    // Writing the parsed record again covers the columns not compared one by one below, at the
    // precision with which the row stores them.
    EXPECT_EQ(wightmoor_sim::CsvRow(*back), line);
    EXPECT_EQ(back->problem, r.problem);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->families, r.families);
    // The three rows fail for different reasons: too few columns, a wanted level that is no
    // number, and "won", which is not a winner the format knows.
    for (const char* bad : {"1,2,3", "x,0,ash,default,1,draw,1,1,1,1,1,1,1,1,1,,,,,",
                            "1,0,ash,default,1,won,1,1,1,1,1,1,1,1,1,,,,,"}) {
        EXPECT_FALSE(wightmoor_sim::ParseCsvRow(bad, why).has_value()) << bad;
    }
}

TEST(SimProgress, OneLineRewrittenOnATerminalAndAFewLinesElsewhere) {
    std::ostringstream log;
    // The second argument says whether the log is a terminal, and the last is the number of
    // battles expected.
    wightmoor_sim::SimProgress sparse(log, false, "balance", 100);
    for (int i = 0; i < 100; ++i) sparse.Step();
    sparse.Finish();
    const std::string text = log.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << text;  // each tenth, then the last word
    EXPECT_NE(text.find("balance: 50/100 battles, "), std::string::npos) << text;
    EXPECT_NE(text.find(" left\n"), std::string::npos) << text;
    std::ostringstream terminal;
    wightmoor_sim::SimProgress line(terminal, true, "balance", 3);
    for (int i = 0; i < 3; ++i) line.Step();
    line.Finish();
    const std::string shown = terminal.str();
    EXPECT_EQ(shown.front(), '\r');
    // Three steps and the finish give one newline in all, so the steps rewrite the same line and
    // the cursor is left below it at the end.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    // 225 seconds are 3 * 60 + 45. From an hour on the seconds are dropped and the minutes padded
    // to two digits: 3720 seconds are 62 minutes, shown as 1h 02m.
    EXPECT_EQ(wightmoor_sim::SimProgress::Duration(225), "3m 45s");
    EXPECT_EQ(wightmoor_sim::SimProgress::Duration(3720), "1h 02m");
}

}  // namespace
