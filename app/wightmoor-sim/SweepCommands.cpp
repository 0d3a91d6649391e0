/*
 * Carries out the commands that fight many battles: a run of one set-up, a balance sweep over
 * many, and a merge of sweep reports. RunMany and RunBalance turn options into a list of jobs, and
 * Fight sends it to worker processes and gathers the records by job index. RunBalance and RunMerge
 * then sort the records and write the same kind of report folder, so RunMerge reads back what
 * RunBalance wrote. The option checks come first: SeedsOf and the job loops rely on a seed range
 * that CheckSeedOptions has accepted. Exit codes are 0 for done, 1 for a failure and 2 for an
 * unknown necromancer.
 */
#include "app/wightmoor-sim/SweepCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "app/wightmoor-sim/BalanceReport.h"
#include "app/wightmoor-sim/SimProgress.h"
#include "app/wightmoor-sim/SimWorkers.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/skirmish/BattleSim.h"
#include "game/skirmish/BattleStrategies.h"
#include "game/waves/WaveManager.h"

namespace wightmoor_sim {

namespace {

// Battles of one set-up a sweep may ask for; more would take days on one machine.
constexpr uint64_t kMaxSeeds = 1000000;

std::string Percent(double fraction) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * fraction);
    return buf;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// As the figure is printed: to so many decimals.
double Rounded(double v, int decimals) {
    // 0.76337 to 4 decimals becomes 0.7634. The result is still a number, for the JSON output,
    // where Fixed gives text.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

int JobsOf(const SweepOptions& o) {
    if (o.jobs > 0) return o.jobs;
    // hardware_concurrency may return 0 when the count is not known, so at least one worker is
    // asked for.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string Describe(const WorkerJob& j) {
    return "wanted " + std::to_string(j.wanted) + ", crisis " + std::to_string(j.crisis) + ", necromancer " +
           (j.necromancer.empty() ? std::string("the first") : j.necromancer) + ", seed " + std::to_string(j.seed);
}

// Fights the jobs on the workers with progress on err; the records come back in the jobs' order.
std::vector<BattleRecord> Fight(const std::string& what, const std::string& contentDir, const std::vector<WorkerJob>& jobs,
                                const SweepOptions& o, const SimEnvironment& env, std::ostream& err) {
    // The jobs may carry an empty strategy, but a failed record has to name the one that was
    // meant.
    const std::string strategy = o.strategy.empty() ? game::DefaultBattleStrategy() : o.strategy;
    // All the records exist from the start because the jobs end in any order, and each answer is
    // put at the index of its job.
    std::vector<BattleRecord> records(jobs.size());
    SimProgress progress(err, env.progressOnTerminal, what, jobs.size());
    // A failed battle still gets a full record with its set-up and seed, so the reports can count
    // it and the same battle can be fought again.
    auto failed = [&](size_t i, const std::string& why) {
        BattleRecord& r = records[i];
        r.wanted = jobs[i].wanted;
        r.crisis = jobs[i].crisis;
        r.necromancer = jobs[i].necromancer;
        r.strategy = strategy;
        r.seed = jobs[i].seed;
        r.winner = "failed";
        r.problem = why;
        if (env.progressOnTerminal) err << "\n";  // below the progress line
        err << "wightmoor-sim: the battle of " << Describe(jobs[i]) << " failed: " << why << "\n";
    };
    // The workers are this same program, started with the worker command on the same content
    // folder. Both callers check that env.self is not empty before they come here.
    RunOnWorkers(env.self, {"--content", contentDir, "worker"}, jobs, JobsOf(o), [&](size_t i, const WorkerOutcome& w) {
        if (!w.ok) {
            failed(i, w.problem);
        } else if (w.answer.rfind("error\t", 0) == 0) {
            // The six characters of "error" and its tab are cut off, which leaves the worker's own
            // reason.
            failed(i, w.answer.substr(6));
        } else {
            std::string why;
            // An answer that is not an error must be one CSV row of a battle. Anything else fails
            // this job alone and the rest go on.
            std::optional<BattleRecord> r = ParseCsvRow(w.answer, why);
            if (r) records[i] = std::move(*r);
            else failed(i, "the worker answered something that is not a battle (" + why + ")");
        }
        // Failed battles count as steps too, so the progress reaches the total.
        progress.Step();
    });
    progress.Finish();
    return records;
}

// The top wanted level with a battle of its own and the content's top crisis level, as the
// game scene's wave manager holds them.
std::pair<int, int> ContentLevels(const engine::AssetDatabase& db) {
    engine::WorldOptions wo;
    wo.logEcho = false;
    engine::World world(wo);
    db.settings().ApplyTo(world);
    // These zeros stand when the scene has no wave manager.
    std::pair<int, int> levels{0, 0};
    {
        // The inner block ends the simulation before the scene of the world it uses is reset.
        game::BattleSim sim(world, db);
        if (const game::WaveManager* w = sim.waves()) {
            // The wanted level is an index, so 6 entries give a top level of 5, and an empty list
            // gives 0. The cast comes before the subtraction, as an unsigned 0 - 1 would wrap
            // round. The crisis level is the plain count of elite waves, so 3 waves give 3.
            levels = {std::max(0, static_cast<int>(w->EnemyBattleData.size()) - 1), static_cast<int>(w->EliteWaves.size())};
        }
    }
    world.ResetScene();
    return levels;
}

std::string KnownNecromancers(const engine::AssetDatabase& db) {
    std::string known;
    for (const std::string& id : db.ids()) {
        // Ids for which Get finds no necromancer are passed over.
        if (const auto* n = db.Get<game::SO_Necromancer>(id)) known += (known.empty() ? "" : ", ") + n->UID;
    }
    return known;
}

bool WriteReport(const std::string& dir, const std::map<std::string, std::string>& files, std::ostream& err) {
    for (const auto& [name, text] : files) {
        const std::string path = engine::io::JoinPath(dir, name);
        std::string why;
        // A name may hold a folder of its own, such as charts/, so the parent folder is made for
        // each file and not once for dir.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (!engine::io::CreateDirectories(folder, &why) || !engine::io::WriteFileAtomic(path, text, &why, false)) {
            err << "wightmoor-sim: cannot write " << path << ": " << why << "\n";
            // The first file that fails ends the writing; the files before it stay on the disk.
            return false;
        }
    }
    return true;
}

void PrintReportWritten(const std::string& dir, const std::vector<BattleRecord>& records, std::ostream& out) {
    const BattleSummary s = Summarise(records);
    out << "battles: " << s.battles << " (won " << s.wins << ", lost " << s.losses << ", drawn " << s.draws
        << ", failed " << s.failed << "); win rate " << Percent(s.winRate) << " (95% interval " << Percent(s.ciLow)
        << " to " << Percent(s.ciHigh) << ")\n";
    out << "report: " << dir << "/ battles.csv, sweep.json, summary_*.csv, charts/*.svg\n";
}

bool ReadFile(const std::string& path, std::string& text) {
    std::optional<std::string> read = engine::io::ReadTextFile(path);
    // On a failed read the text keeps what it held before, so callers must look at the result
    // first.
    if (read) text = std::move(*read);
    return read.has_value();
}

template <class T>
bool Intersect(const std::vector<T>& a, const std::vector<T>& b) {
    // An empty list has nothing in common with any other, so the answer is false.
    for (const T& x : a) {
        if (std::find(b.begin(), b.end(), x) != b.end()) return true;
    }
    return false;
}

template <class T>
std::vector<T> SortedUnique(std::vector<T> v) {
    // std::unique only drops equal neighbours, so the sort has to come first: {3, 1, 3} becomes
    // {1, 3}.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

// Returns the message for the first rule that is broken, or an empty string when the options may
// be used. The order matters, since later checks read values that earlier ones have shown to be
// there.
std::string CheckSeedOptions(const SweepOptions& o, bool seedsNeeded) {
    if (o.seeds && (o.seedFrom || o.seedTo)) return "give --seeds N or --seed-from A --seed-to B, not both";
    // Past this line both ends are given or neither is, so the checks below and SeedsOf can test
    // seedFrom alone and still read seedTo.
    if (o.seedFrom.has_value() != o.seedTo.has_value()) return "--seed-from A and --seed-to B go together";
    if (o.seedFrom && *o.seedTo < *o.seedFrom) {
        return "--seed-to " + std::to_string(*o.seedTo) + " is below --seed-from " + std::to_string(*o.seedFrom);
    }
    // The check above has ruled out a range that runs backwards, so the unsigned difference cannot
    // wrap. Both ends count, hence >=: 1 to 1000000 differs by 999999 and passes, while 0 to
    // 1000000 is one seed too many.
    if (o.seedFrom && *o.seedTo - *o.seedFrom >= kMaxSeeds) {
        return "--seed-from A --seed-to B spans more than " + std::to_string(kMaxSeeds) + " seeds";
    }
    if (seedsNeeded && !o.seeds && !o.seedFrom) return "--seeds N (or --seed-from A --seed-to B) is required";
    return CheckStrategy(o.strategy);
}

std::string CheckStrategy(const std::string& strategy) {
    // An empty string means that the strategy is known; otherwise the message lists the ones there
    // are.
    if (game::IsBattleStrategy(strategy)) return {};
    std::string known;
    for (const std::string& s : game::BattleStrategies()) known += (known.empty() ? "" : ", ") + s;
    return "unknown strategy '" + strategy + "' (the strategies: " + known + ")";
}

SeedRange SeedsOf(const SweepOptions& o, uint64_t fallback) {
    // Both ends belong to the range, so --seeds 20 means seeds 1 to 20. The fallback is for
    // commands where seeds may be left out: RunMany gives 1 and RunBalance 10.
    if (o.seedFrom) return {*o.seedFrom, *o.seedTo};
    return {1, o.seeds.value_or(fallback)};
}

std::vector<int> ParseLevelList(const std::string& option, const std::string& text, int max) {
    // A wrong list is reported by throwing this std::string. It is not a std::exception, so a
    // caller has to catch the string type.
    const std::string needs = option + " needs levels from 0 to " + std::to_string(max) +
                              " (a list such as 0-5,8), not '" + text + "'";
    auto level = [&](std::string_view v) {
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The item must be a number from end to end: empty text, trailing characters, a value too
        // big for int and one outside 0 to max are all refused. This also stops "1-2-3", whose
        // second half is "2-3".
        if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < 0 || n > max) throw needs;
        return n;
    };
    std::vector<int> out;
    std::string_view rest = text;
    if (rest.empty()) throw needs;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        // The first dash splits the item, so "-3" has an empty lower end and is refused rather
        // than read as a negative number.
        const size_t dash = item.find('-');
        if (dash == std::string_view::npos) {
            out.push_back(level(item));
        } else {
            const int from = level(item.substr(0, dash)), to = level(item.substr(dash + 1));
            if (to < from) throw needs;
            // With "0-5,8" this adds 0 to 5, and the next round adds 8.
            for (int l = from; l <= to; ++l) out.push_back(l);
        }
        if (comma == std::string_view::npos) break;
        // After a trailing comma the rest is empty, and the next round refuses it as an empty
        // item.
        rest = rest.substr(comma + 1);
    }
    // Overlapping items are allowed: "3,1-3" gives 1, 2, 3.
    return SortedUnique(out);
}

int RunMany(const engine::AssetDatabase& db, const std::string& contentDir, const SweepOptions& o,
            const SimEnvironment& env, std::ostream& out, std::ostream& err) {
    // Stays empty when no necromancer was asked for, which leaves the choice to the worker.
    std::string necromancer;
    if (!o.necromancer.empty()) {
        const game::SO_Necromancer* n = game::BattleSim::FindNecromancer(db, o.necromancer);
        if (n == nullptr) {
            err << "wightmoor-sim: no necromancer '" << o.necromancer << "' (the content has: " << KnownNecromancers(db)
                << ")\n";
            return 2;
        }
        // The jobs carry the UID of the asset that was found, not the text the user typed.
        necromancer = n->UID;
    }
    if (env.self.empty()) {
        err << "wightmoor-sim: run cannot start its workers here (no program to start)\n";
        return 1;
    }
    const SeedRange seeds = SeedsOf(o, 1);
    std::vector<WorkerJob> jobs;
    // The end is tested after the push, so the last seed is fought too, and a range up to the
    // largest uint64_t stops before ++s could wrap. This needs from to be no greater than to.
    for (uint64_t s = seeds.from;; ++s) {
        jobs.push_back({o.wanted, o.crisis, s, o.timeLimit, necromancer, o.strategy});
        if (s == seeds.to) break;
    }
    const std::vector<BattleRecord> records = Fight("run", contentDir, jobs, o, env, err);
    const BattleSummary s = Summarise(records);
    std::string who = necromancer;
    // When the workers chose the necromancer, the name comes from the first battle that did not
    // fail. If all of them failed it stays empty, and the text output says "none".
    for (const BattleRecord& r : records) {
        if (who.empty() && !r.failed()) who = r.necromancer;
    }
    const std::string strategy = o.strategy.empty() ? game::DefaultBattleStrategy() : o.strategy;
    const std::string range = std::to_string(seeds.from) + "-" + std::to_string(seeds.to);
    if (o.json) {
        using engine::json::Value;
        Value root = Value::MakeObject();
        root.Set("battles", Value(s.battles));
        root.Set("wins", Value(s.wins));
        root.Set("losses", Value(s.losses));
        root.Set("draws", Value(s.draws));
        root.Set("failed", Value(s.failed));
        root.Set("win_rate", Value(s.winRate));
        Value ci = Value::MakeArray();
        ci.Append(Value(Rounded(s.ciLow, 4)));
        ci.Append(Value(Rounded(s.ciHigh, 4)));
        root.Set("ci95", std::move(ci));
        root.Set("mean_seconds", Value(Rounded(s.meanSeconds, 2)));
        root.Set("median_seconds", Value(Rounded(s.medianSeconds, 2)));
        root.Set("level_mean", Value(Rounded(s.meanLevel, 2)));
        root.Set("level_median", Value(Rounded(s.medianLevel, 2)));
        root.Set("level_min", Value(s.minLevel));
        root.Set("level_max", Value(s.maxLevel));
        root.Set("wanted", Value(o.wanted));
        root.Set("crisis", Value(o.crisis));
        root.Set("necromancer", Value(who));
        root.Set("strategy", Value(strategy));
        root.Set("seeds", Value(range));
        // Each failed battle gives one entry, such as "seed 7: " and the reason; without failures
        // the array is there but empty.
        Value problems = Value::MakeArray();
        for (const BattleRecord& r : records) {
            if (r.failed()) problems.Append(Value("seed " + std::to_string(r.seed) + ": " + r.problem));
        }
        root.Set("problems", std::move(problems));
        engine::json::WriteOptions w;
        // The whole object goes out on a single line.
        w.pretty = false;
        out << engine::json::Write(root, w) << "\n";
    } else {
        out << "battles: " << s.battles << " at wanted level " << o.wanted << ", crisis level " << o.crisis
            << ", necromancer " << (who.empty() ? std::string("none") : who) << ", strategy " << strategy << ", seeds "
            << range << "\n";
        out << "won " << s.wins << ", lost " << s.losses << ", drawn " << s.draws << ", failed " << s.failed << "\n";
        out << "win rate: " << Percent(s.winRate) << " (95% Wilson interval " << Percent(s.ciLow) << " to "
            << Percent(s.ciHigh) << ")\n";
        out << "battle seconds: mean " << Fixed(s.meanSeconds, 1) << ", median " << Fixed(s.medianSeconds, 1) << "\n";
        out << "levels reached: mean " << Fixed(s.meanLevel, 1) << ", median " << Fixed(s.medianLevel, 1) << ", from "
            << s.minLevel << " to " << s.maxLevel << "\n";
    }
    // The figures are printed even when battles failed; the exit code tells a script that some are
    // missing.
    return s.failed > 0 ? 1 : 0;
}

int RunBalance(const engine::AssetDatabase& db, const std::string& contentDir, const SweepOptions& o,
               const SimEnvironment& env, std::ostream& out, std::ostream& err) {
    SweepInfo info;
    info.strategy = o.strategy.empty() ? game::DefaultBattleStrategy() : o.strategy;
    info.timeLimit = o.timeLimit;
    std::vector<std::string> uids;
    for (const std::string& id : db.ids()) {
        if (const auto* n = db.Get<game::SO_Necromancer>(id)) uids.push_back(n->UID);
    }
    // The flag, not the length of the list, tells whether necromancers were chosen. A list that
    // was given but is empty ends in the message below instead of sweeping them all.
    if (o.necromancersGiven) {
        for (const std::string& id : o.necromancers) {
            const game::SO_Necromancer* n = game::BattleSim::FindNecromancer(db, id);
            if (n == nullptr) {
                err << "wightmoor-sim: no necromancer '" << id << "' (the content has: " << KnownNecromancers(db) << ")\n";
                return 2;
            }
            info.necromancers.push_back(n->UID);
        }
    } else {
        info.necromancers = uids;
    }
    if (info.necromancers.empty()) {
        err << "wightmoor-sim: the content has no necromancers to sweep\n";
        return 1;
    }
    if (env.self.empty()) {
        err << "wightmoor-sim: balance cannot start its workers here (no program to start)\n";
        return 1;
    }
    // Reading the levels builds a world and a simulation, so it waits until the cheaper checks
    // have passed.
    const auto [topWanted, topCrisis] = ContentLevels(db);
    info.wanted = o.wantedList;
    if (!o.wantedGiven) {
        // Without a given list every wanted level is swept, level 0 included: a top of 5 gives six
        // levels.
        for (int w = 0; w <= topWanted; ++w) info.wanted.push_back(w);
    }
    info.crisis = o.crisisList;
    // By default only the two ends of the crisis scale are fought; when the top is 0 they fall
    // together and one level remains.
    if (!o.crisisGiven) info.crisis = SortedUnique(std::vector<int>{0, topCrisis});
    // Two names given by the user may lead to one UID, and without this its battles would be
    // fought and counted twice.
    info.necromancers = SortedUnique(info.necromancers);
    const SeedRange seeds = SeedsOf(o, 10);
    // A single sweep has one range; the field is a list because a merged report can hold several.
    info.seeds = {seeds};
    // Stored with the report so that RunMerge can refuse shards whose content differs.
    info.content = ContentFingerprint(contentDir);

    // One job for each combination: 6 wanted levels, 2 crisis levels, 7 necromancers and 10 seeds
    // make 840 battles.
    std::vector<WorkerJob> jobs;
    for (int w : info.wanted) {
        for (int c : info.crisis) {
            for (const std::string& n : info.necromancers) {
                for (uint64_t s = seeds.from;; ++s) {
                    jobs.push_back({w, c, s, o.timeLimit, n, o.strategy});
                    if (s == seeds.to) break;
                }
            }
        }
    }
    std::vector<BattleRecord> records = Fight("balance", contentDir, jobs, o, env, err);
    SortRecords(records);
    const std::string dir = o.out.empty() ? "balance" : o.out;
    // The battles are over by now, so a failed write leaves only the message and exit code 1.
    if (!WriteReport(dir, BalanceFiles(records, info), err)) return 1;
    PrintReportWritten(dir, records, out);
    // Failed battles do not hold back the report, but they make the exit code 1.
    return std::any_of(records.begin(), records.end(), [](const BattleRecord& r) { return r.failed(); }) ? 1 : 0;
}

// Joins the reports of several shards into one. Each is read and compared with the others before
// anything is written, so a refused merge leaves the output folder as it was. At least one input
// is needed, since the first shard sets what the others are compared with.
int RunMerge(const SweepOptions& o, std::ostream& out, std::ostream& err) {
    struct Shard {
        std::string dir;
        SweepInfo info;
        std::vector<BattleRecord> records;
    };
    std::vector<Shard> shards;
    for (const std::string& dir : o.inputs) {
        Shard s{dir, {}, {}};
        // The text is used again for the second file, but only after its read has succeeded.
        std::string text, why;
        const std::string infoPath = engine::io::JoinPath(dir, "sweep.json");
        const std::string csvPath = engine::io::JoinPath(dir, "battles.csv");
        if (!ReadFile(infoPath, text)) {
            err << "wightmoor-sim: " << dir << " is not a balance report: no " << infoPath << "\n";
            return 1;
        }
        std::optional<SweepInfo> info = ParseSweepInfo(text, infoPath, why);
        if (!info) {
            err << "wightmoor-sim: " << why << "\n";
            return 1;
        }
        s.info = std::move(*info);
        if (!ReadFile(csvPath, text)) {
            err << "wightmoor-sim: " << dir << " is not a balance report: no " << csvPath << "\n";
            return 1;
        }
        std::optional<std::vector<BattleRecord>> records = ParseCsv(text, csvPath, why);
        if (!records) {
            err << "wightmoor-sim: " << why << "\n";
            return 1;
        }
        s.records = std::move(*records);
        shards.push_back(std::move(s));
    }
    // This reference holds because no shard is added to the vector after this point.
    const Shard& first = shards.front();
    for (size_t i = 1; i < shards.size(); ++i) {
        const Shard& s = shards[i];
        // Prints both values and gives back the exit code, so that a check can refuse and return
        // in one statement.
        auto refuse = [&](const std::string& what, const std::string& a, const std::string& b) {
            err << "wightmoor-sim: cannot merge " << first.dir << " and " << s.dir << ": " << what << " differ (" << a
                << " and " << b << "); merge only shards of one sweep\n";
            return 1;
        };
        if (s.info.content != first.info.content) {
            return refuse("their content fingerprints", first.info.content, s.info.content);
        }
        if (s.info.strategy != first.info.strategy) return refuse("their strategies", first.info.strategy, s.info.strategy);
        if (s.info.timeLimit != first.info.timeLimit) {
            return refuse("their time limits", Fixed(first.info.timeLimit, 2), Fixed(s.info.timeLimit, 2));
        }
    }
    // Two shards that fought a set-up in common must not share a seed: its battles would count twice.
    for (size_t i = 0; i < shards.size(); ++i) {
        for (size_t j = i + 1; j < shards.size(); ++j) {
            const SweepInfo& a = shards[i].info;
            const SweepInfo& b = shards[j].info;
            // Shards meet only if they share a wanted level, a crisis level and a necromancer. One
            // with wanted 0-2 and one with wanted 3-5 may both use seeds 1-10, as none of their
            // battles are the same.
            if (!Intersect(a.wanted, b.wanted) || !Intersect(a.crisis, b.crisis) ||
                !Intersect(a.necromancers, b.necromancers)) {
                continue;
            }
            for (const SeedRange& ra : a.seeds) {
                for (const SeedRange& rb : b.seeds) {
                    // The common part runs from the higher start to the lower end: 1-10 and 8-20
                    // share 8-10. For 1-10 and 11-20 it would be 11 to 10, so they do not overlap.
                    const uint64_t from = std::max(ra.from, rb.from), to = std::min(ra.to, rb.to);
                    if (from > to) continue;
                    err << "wightmoor-sim: cannot merge " << shards[i].dir << " and " << shards[j].dir
                        << ": their seed ranges overlap (seeds " << from << "-" << to
                        << " are in both); give each shard its own --seed-from A --seed-to B\n";
                    return 1;
                }
            }
        }
    }
    // Strategy, time limit and fingerprint can come from the first shard, as the checks above
    // found them equal. Its lists are added once more in the loop, and SortedUnique takes the
    // repeated levels and names out.
    SweepInfo merged = first.info;
    std::vector<BattleRecord> records;
    for (const Shard& s : shards) {
        merged.seeds.insert(merged.seeds.end(), s.info.seeds.begin(), s.info.seeds.end());
        merged.wanted.insert(merged.wanted.end(), s.info.wanted.begin(), s.info.wanted.end());
        merged.crisis.insert(merged.crisis.end(), s.info.crisis.begin(), s.info.crisis.end());
        merged.necromancers.insert(merged.necromancers.end(), s.info.necromancers.begin(), s.info.necromancers.end());
        records.insert(records.end(), s.records.begin(), s.records.end());
    }
    merged.seeds = JoinRanges(merged.seeds);
    merged.wanted = SortedUnique(merged.wanted);
    merged.crisis = SortedUnique(merged.crisis);
    merged.necromancers = SortedUnique(merged.necromancers);
    // The records stand shard by shard until here; sorting puts them in the order that RunBalance
    // also uses for its report.
    SortRecords(records);
    if (!WriteReport(o.out, BalanceFiles(records, merged), err)) return 1;
    out << "merged " << shards.size() << " shards\n";
    PrintReportWritten(o.out, records, out);
    return 0;
}

}  // namespace wightmoor_sim
