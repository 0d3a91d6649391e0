#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {
struct BattleResult;
}

namespace wightmoor_sim {

// One simulated battle as the balance tables keep it: what was asked (levels, necromancer,
// strategy, seed) and how it went. A battle whose worker failed keeps its set-up, the winner
// "failed" and the reason.
struct BattleRecord {
    int wanted = 0;
    int crisis = 0;
    std::string necromancer;  // its UID
    std::string strategy;
    uint64_t seed = 0;
    std::string winner;  // "player", "enemy", "draw" or "failed"
    double battleSeconds = 0;
    double timeline = 0;
    int level = 0;
    int circles = 0;
    int summoned = 0;
    int peakUnits = 0;
    int wavesStarted = 0;
    int waves = 0;
    double bossHealthLeft = 0;  // a fraction of its full health
    std::map<std::string, int> families;  // circle summons by minion family
    std::vector<std::string> mutations;
    std::vector<std::string> mutationKinds;
    std::vector<std::string> powers;
    std::string problem;  // why it failed

    bool won() const { return winner == "player"; }
    bool failed() const { return winner == "failed"; }
};

BattleRecord RecordOf(const game::BattleResult& r, const std::string& strategy, uint64_t seed);

// The battle file's first line: the column names.
std::string CsvHeader();
// One battle as a line of the battle file (without the line end).
std::string CsvRow(const BattleRecord& r);
// A line of the battle file read back; empty with `why` set when it is not one.
std::optional<BattleRecord> ParseCsvRow(const std::string& line, std::string& why);
// A whole battle file (header and rows); `where` names it in messages.
std::optional<std::vector<BattleRecord>> ParseCsv(const std::string& text, const std::string& where, std::string& why);
std::string WriteCsv(const std::vector<BattleRecord>& records);

// The order of the tables: by wanted level, crisis level, necromancer, then seed.
void SortRecords(std::vector<BattleRecord>& records);

// A closed range of seeds, from and to both included.
struct SeedRange {
    uint64_t from = 1;
    uint64_t to = 1;
    uint64_t count() const { return to - from + 1; }
};
// Sorted, with touching and overlapping ranges joined.
std::vector<SeedRange> JoinRanges(std::vector<SeedRange> ranges);

// What a sweep (or a shard of one, or shards merged) covered, kept beside its battle file so
// shards can be checked before they are joined.
struct SweepInfo {
    std::string content;  // the content's fingerprint
    std::string strategy;
    double timeLimit = 0;
    std::vector<SeedRange> seeds;
    std::vector<int> wanted;
    std::vector<int> crisis;
    std::vector<std::string> necromancers;
};
std::string WriteSweepInfo(const SweepInfo& info);
std::optional<SweepInfo> ParseSweepInfo(const std::string& text, const std::string& where, std::string& why);

// A fingerprint of every file of a content folder (names and bytes): two folders with the same
// fingerprint play the same battles.
std::string ContentFingerprint(const std::string& dir);

}  // namespace wightmoor_sim
