#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/wightmoor-sim/BattleRecords.h"

namespace engine {
class AssetDatabase;
}

namespace wightmoor_sim {

// Where the simulator runs: the program its workers are started from (itself), and whether
// its progress goes to a terminal.
struct SimEnvironment {
    std::string self;  // empty: no workers can be started
    bool progressOnTerminal = false;
};

// The options of run, balance and merge as the command line gave them.
struct SweepOptions {
    // What to fight: run takes one wanted level, crisis level and necromancer; balance lists.
    int wanted = 0;
    bool wantedGiven = false;
    int crisis = 0;
    std::string necromancer;
    std::vector<int> wantedList, crisisList;
    std::vector<std::string> necromancers;
    bool crisisGiven = false, necromancersGiven = false;
    std::string strategy;
    // Seeds: --seeds N is 1..N; --seed-from A --seed-to B is A..B.
    std::optional<uint64_t> seeds, seedFrom, seedTo;
    int jobs = 0;  // 0: one a core
    float timeLimit = 3600.0f;
    bool json = false;
    std::string out;  // balance and merge: the report's folder
    std::vector<std::string> inputs;  // merge: the shards' folders
};

// After a good parse: empty when the seed options fit together and the strategy is known, else
// the reason. `seedsNeeded`:
// the command has no default count.
std::string CheckSeedOptions(const SweepOptions& o, bool seedsNeeded);
// Empty for a known strategy (or none), else the reason, with the strategies there are.
std::string CheckStrategy(const std::string& strategy);
// The seeds the options ask for (1..N, A..B, or 1..`fallback`).
SeedRange SeedsOf(const SweepOptions& o, uint64_t fallback);
// "0-20", "1,3,5", "0-3,7": levels from 0 to `max`; throws the reason as text.
std::vector<int> ParseLevelList(const std::string& option, const std::string& text, int max);

// The commands; each returns the exit code.
int RunMany(const engine::AssetDatabase& db, const std::string& contentDir, const SweepOptions& o,
            const SimEnvironment& env, std::ostream& out, std::ostream& err);
int RunBalance(const engine::AssetDatabase& db, const std::string& contentDir, const SweepOptions& o,
               const SimEnvironment& env, std::ostream& out, std::ostream& err);
int RunMerge(const SweepOptions& o, std::ostream& out, std::ostream& err);

}  // namespace wightmoor_sim
