/*
 * Turns battles into text and back, so that what one process fought can be stored, checked and
 * read by another. A game result becomes a flat record and the record becomes a CSV line; a battle
 * file read again goes line by line through the same column order into the same record fields.
 * Beside the battles goes a small JSON description of what a sweep covered, with its seed ranges
 * and the fingerprint of its content. The functions share no changing state. The parsers of rows,
 * files and sweep descriptions return an empty optional on bad input and put the reason in `why`.
 */
#include "app/wightmoor-sim/BattleRecords.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "game/skirmish/BattleSim.h"
#include "game/skirmish/SkirmishSetup.h"

namespace wightmoor_sim {

namespace {

// The one list of column names, in file order. CsvRow writes its fields in this order and
// ParseCsvRow reads them by index, from f[0] for wanted to f[19] for problem, so a column added or
// moved here must change in both.
const std::vector<std::string>& Columns() {
    static const std::vector<std::string> columns = {
        "wanted", "crisis", "necromancer", "strategy", "seed", "winner", "battle_seconds", "timeline_seconds",
        "level", "circles", "summoned", "peak_units", "waves_started", "waves", "boss_health_left", "families",
        "mutations", "mutation_kinds", "powers", "problem"};
    return columns;
}

// The rounding is lasting: 1/3 with four decimals becomes "0.3333", and a record read back holds
// 0.3333, which writes as the same text again. snprintf cuts the text at 63 characters instead of
// running past the buffer.
std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A field as CSV writes it: quoted (with doubled quotes) when it holds a comma, a quote or a
// line end.
std::string Field(const std::string& v) {
    // Plain text passes unchanged. The value a"b holds a quote, so it becomes "a""b", which
    // SplitFields turns back into a"b.
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Joins with ';' rather than a comma, so the separator does not make Field quote the column. An
// empty list becomes empty text.
std::string JoinList(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& i : items) out += (out.empty() ? "" : ";") + i;
    return out;
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    // Without this an empty column would come back as a list of one empty item, since the loop
    // appends before it tests for the end.
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t semi = text.find(';', start);
        // For "a;bc" the first pass finds ';' at 1 and takes one character; the second starts at
        // 2, finds none and takes the rest.
        out.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

// The fields of one CSV line; false when a quote is left open.
bool SplitFields(const std::string& line, std::vector<std::string>& fields) {
    // Starts with one empty field, and a comma outside quotes opens the next, so "a,,b" gives a,
    // an empty field and b.
    fields.assign(1, "");
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Two quotes in a row inside a quoted field stand for one. The extra step of i passes
            // over the second, which would otherwise close the field, so this test has to come
            // before the one for a single quote.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

// Accepts the text only when from_chars uses the whole of it: "12" reads, while "", "12x", " 12",
// "+12" and numbers too big for an int are refused. `out` may hold the leading number even then,
// so callers go by the result.
bool ReadInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

bool ReadDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod stops at the first character it cannot use: "1.5s" leaves `end` at the s, short of
    // the text's end, and is refused.
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

// Flattens a finished fight into a record. Strategy and seed come from the caller, and `problem`
// stays empty.
BattleRecord RecordOf(const game::BattleResult& r, const std::string& strategy, uint64_t seed) {
    BattleRecord b;
    b.wanted = r.wanted;
    b.crisis = r.crisis;
    b.necromancer = r.necromancer;
    b.strategy = strategy;
    b.seed = seed;
    b.winner = r.fight.winner;
    b.battleSeconds = r.fight.battleTime;
    b.timeline = r.timeline;
    b.level = r.level;
    b.circles = r.circles;
    b.summoned = r.summoned;
    b.peakUnits = r.peakUnits;
    b.wavesStarted = r.wavesStarted;
    b.waves = r.waves;
    // A maximum health of zero would mean a division by zero, so it counts as nothing left. The
    // clamp keeps the fraction within 0 to 1: 150 of 600 gives 0.25, and health below zero gives
    // 0.
    b.bossHealthLeft = r.bossMaxHealth > 0 ? std::clamp(r.bossHealth / r.bossMaxHealth, 0.0, 1.0) : 0.0;
    b.families = r.families;
    b.mutations = r.mutations;
    b.mutationKinds = r.mutationKinds;
    b.powers = r.powers;
    return b;
}

std::string CsvHeader() {
    std::string out;
    for (const std::string& c : Columns()) out += (out.empty() ? "" : ",") + c;
    return out;
}

std::string CsvRow(const BattleRecord& r) {
    std::vector<std::string> families;
    // The map walks its keys in sorted order, so equal records give equal text, such as
    // "Ghoul:3;Skeleton:12".
    for (const auto& [family, summons] : r.families) families.push_back(family + ":" + std::to_string(summons));
    const std::vector<std::string> fields = {
        std::to_string(r.wanted), std::to_string(r.crisis), r.necromancer, r.strategy, std::to_string(r.seed),
        r.winner, Fixed(r.battleSeconds, 2), Fixed(r.timeline, 2), std::to_string(r.level),
        std::to_string(r.circles), std::to_string(r.summoned), std::to_string(r.peakUnits),
        std::to_string(r.wavesStarted), std::to_string(r.waves), Fixed(r.bossHealthLeft, 4), JoinList(families),
        JoinList(r.mutations), JoinList(r.mutationKinds), JoinList(r.powers), r.problem};
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i == 0 ? "" : ",") + Field(fields[i]);
    return out;
}

std::optional<BattleRecord> ParseCsvRow(const std::string& line, std::string& why) {
    std::vector<std::string> f;
    if (!SplitFields(line, f)) {
        why = "a quote is left open";
        return std::nullopt;
    }
    // Checked before the first index is used, because the reads up to f[19] rely on it.
    if (f.size() != Columns().size()) {
        why = std::to_string(f.size()) + " fields where there are " + std::to_string(Columns().size()) + " columns";
        return std::nullopt;
    }
    BattleRecord r;
    // Returns std::nullopt besides setting `why`, so a bad column can end the function in one
    // statement.
    auto bad = [&why](const char* column, const std::string& v) {
        why = std::string(column) + " is not a number: '" + v + "'";
        return std::nullopt;
    };
    if (!ReadInt(f[0], r.wanted)) return bad("wanted", f[0]);
    if (!ReadInt(f[1], r.crisis)) return bad("crisis", f[1]);
    r.necromancer = f[2];
    r.strategy = f[3];
    // Seeds are unsigned 64-bit numbers, too wide for ReadInt.
    if (!game::ParseSeed(f[4], r.seed)) return bad("seed", f[4]);
    r.winner = f[5];
    // won() and failed() compare this text, so a misspelt winner would quietly be neither; it is
    // refused here instead.
    if (r.winner != "player" && r.winner != "enemy" && r.winner != "draw" && r.winner != "failed") {
        why = "winner is '" + r.winner + "' (player, enemy, draw or failed)";
        return std::nullopt;
    }
    if (!ReadDouble(f[6], r.battleSeconds)) return bad("battle_seconds", f[6]);
    if (!ReadDouble(f[7], r.timeline)) return bad("timeline_seconds", f[7]);
    if (!ReadInt(f[8], r.level)) return bad("level", f[8]);
    if (!ReadInt(f[9], r.circles)) return bad("circles", f[9]);
    if (!ReadInt(f[10], r.summoned)) return bad("summoned", f[10]);
    if (!ReadInt(f[11], r.peakUnits)) return bad("peak_units", f[11]);
    if (!ReadInt(f[12], r.wavesStarted)) return bad("waves_started", f[12]);
    if (!ReadInt(f[13], r.waves)) return bad("waves", f[13]);
    if (!ReadDouble(f[14], r.bossHealthLeft)) return bad("boss_health_left", f[14]);
    for (const std::string& item : SplitList(f[15])) {
        // The last colon parts the name from the count, so a name may hold colons itself: "a:b:3"
        // is 3 summons of "a:b". A family listed twice keeps the later count.
        const size_t colon = item.rfind(':');
        int summons = 0;
        if (colon == std::string::npos || !ReadInt(item.substr(colon + 1), summons)) {
            why = "families: '" + item + "' is not FAMILY:SUMMONS";
            return std::nullopt;
        }
        r.families[item.substr(0, colon)] = summons;
    }
    r.mutations = SplitList(f[16]);
    r.mutationKinds = SplitList(f[17]);
    r.powers = SplitList(f[18]);
    r.problem = f[19];
    return r;
}

// One bad row refuses the whole file, so a caller does not go on with part of the battles.
std::optional<std::vector<BattleRecord>> ParseCsv(const std::string& text, const std::string& where, std::string& why) {
    std::vector<BattleRecord> records;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in a message is the line's real place in the
        // file.
        ++number;
        // getline leaves the '\r' of a "\r\n" line end. Kept, it would make the header differ and
        // add a character to a row's last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (line != CsvHeader()) {
                why = where + ":1: not a battle file of this simulator (its columns are " + CsvHeader() + ")";
                return std::nullopt;
            }
            continue;
        }
        if (line.empty()) continue;
        std::string rowWhy;
        std::optional<BattleRecord> r = ParseCsvRow(line, rowWhy);
        if (!r) {
            why = where + ":" + std::to_string(number) + ": " + rowWhy;
            return std::nullopt;
        }
        records.push_back(std::move(*r));
    }
    // Only an empty text ends the loop with no line read. A file with the header alone passes and
    // gives no records.
    if (number == 0) {
        why = where + ": the file is empty";
        return std::nullopt;
    }
    return records;
}

std::string WriteCsv(const std::vector<BattleRecord>& records) {
    std::string out = CsvHeader() + "\n";
    for (const BattleRecord& r : records) out += CsvRow(r) + "\n";
    return out;
}

void SortRecords(std::vector<BattleRecord>& records) {
    // The strategy is not part of the key. Battles equal in the four keys keep the order they came
    // in, which a plain sort would not promise.
    std::stable_sort(records.begin(), records.end(), [](const BattleRecord& a, const BattleRecord& b) {
        return std::tie(a.wanted, a.crisis, a.necromancer, a.seed) < std::tie(b.wanted, b.crisis, b.necromancer, b.seed);
    });
}

std::vector<SeedRange> JoinRanges(std::vector<SeedRange> ranges) {
    // Once sorted by start, a range needs comparing only with the last one joined.
    std::sort(ranges.begin(), ranges.end(), [](const SeedRange& a, const SeedRange& b) { return a.from < b.from; });
    std::vector<SeedRange> out;
    for (const SeedRange& r : ranges) {
        // Touching ranges join as well: after 1-5, the range 6-9 starts at 5 + 1 and makes 1-9,
        // while 7-9 stays apart. The UINT64_MAX test comes first because to + 1 would wrap to 0
        // there, and a range ending at the maximum already takes in whatever starts later.
        if (!out.empty() && (out.back().to == UINT64_MAX || r.from <= out.back().to + 1)) {
            // The maximum matters for a range inside the last one: 1-10 followed by 3-4 must still
            // end at 10.
            out.back().to = std::max(out.back().to, r.to);
        } else {
            out.push_back(r);
        }
    }
    return out;
}

std::string WriteSweepInfo(const SweepInfo& info) {
    using engine::json::Value;
    // ParseSweepInfo requires each key set here, with the same kind of value, so the two functions
    // change together.
    Value root = Value::MakeObject();
    root.Set("content", Value(info.content));
    root.Set("strategy", Value(info.strategy));
    root.Set("time_limit", Value(info.timeLimit));
    // Seeds as text: a 64-bit seed does not fit a JSON number exactly.
    Value seeds = Value::MakeArray();
    for (const SeedRange& r : info.seeds) seeds.Append(Value(std::to_string(r.from) + "-" + std::to_string(r.to)));
    root.Set("seeds", std::move(seeds));
    Value wanted = Value::MakeArray();
    for (int w : info.wanted) wanted.Append(Value(w));
    root.Set("wanted", std::move(wanted));
    Value crisis = Value::MakeArray();
    for (int c : info.crisis) crisis.Append(Value(c));
    root.Set("crisis", std::move(crisis));
    Value necromancers = Value::MakeArray();
    for (const std::string& n : info.necromancers) necromancers.Append(Value(n));
    root.Set("necromancers", std::move(necromancers));
    return engine::json::Write(root) + "\n";
}

std::optional<SweepInfo> ParseSweepInfo(const std::string& text, const std::string& where, std::string& why) {
    engine::json::ParseError error;
    std::optional<engine::json::Value> root = engine::json::Parse(text, &error);
    if (!root) {
        why = where + ": " + error.ToString();
        return std::nullopt;
    }
    auto missing = [&](const char* key, const char* what) {
        why = where + ": \"" + key + "\" needs " + what;
        return std::nullopt;
    };
    SweepInfo info;
    const engine::json::Value* v = root->Find("content");
    if (v == nullptr || !v->isString()) return missing("content", "the content's fingerprint");
    info.content = v->asString();
    v = root->Find("strategy");
    if (v == nullptr || !v->isString()) return missing("strategy", "a strategy's id");
    info.strategy = v->asString();
    v = root->Find("time_limit");
    if (v == nullptr || !v->isNumber()) return missing("time_limit", "a number of seconds");
    info.timeLimit = v->asNumber();
    v = root->Find("seeds");
    if (v == nullptr || !v->isArray()) return missing("seeds", "a list of seed ranges (\"A-B\")");
    for (const engine::json::Value& r : v->asArray()) {
        const std::string s = r.isString() ? r.asString() : std::string();
        // A value that is not text was taken as empty and fails here for want of a dash. "5-9"
        // parts into 5 and 9; "9-5" is refused, as count() would wrap around on it.
        const size_t dash = s.find('-');
        SeedRange range;
        if (dash == std::string::npos || !game::ParseSeed(s.substr(0, dash), range.from) ||
            !game::ParseSeed(s.substr(dash + 1), range.to) || range.to < range.from) {
            return missing("seeds", "a list of seed ranges (\"A-B\", A <= B)");
        }
        info.seeds.push_back(range);
    }
    // An empty list passes; an absent key or a level that is not a whole number does not.
    for (const char* key : {"wanted", "crisis"}) {
        v = root->Find(key);
        if (v == nullptr || !v->isArray()) return missing(key, "a list of levels");
        for (const engine::json::Value& l : v->asArray()) {
            if (!l.isInteger()) return missing(key, "a list of levels");
            (std::string(key) == "wanted" ? info.wanted : info.crisis).push_back(l.asInt());
        }
    }
    v = root->Find("necromancers");
    if (v == nullptr || !v->isArray()) return missing("necromancers", "a list of necromancers' UIDs");
    for (const engine::json::Value& n : v->asArray()) {
        if (!n.isString()) return missing("necromancers", "a list of necromancers' UIDs");
        info.necromancers.push_back(n.asString());
    }
    return info;
}

std::string ContentFingerprint(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Names are taken relative to `dir` with '/' between folders, so neither the place of the
        // content nor the platform's separator changes the hash.
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec).generic_string());
    }
    // The directory iterator gives files in no set order, while the hash depends on the order of
    // its input.
    std::sort(files.begin(), files.end());
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Takes in a byte by XOR, then multiplies; the wrap at 64 bits is part of the method. Reading
    // as unsigned char keeps bytes from 128 up from being sign-extended.
    auto mix = [&hash](std::string_view bytes) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    };
    for (const std::string& f : files) {
        std::optional<std::string> read = engine::io::ReadTextFile((fs::path(dir) / f).string());
        if (!read) continue;
        const std::string& text = *read;
        mix(f);
        // The zero bytes and the size mark where one part ends and the next begins; without them a
        // file "a" holding "bc" and a file "ab" holding "c" would hash alike. The length 1 is
        // spelled out because a string_view made from "\0" alone would be empty.
        mix(std::string_view("\0", 1));
        mix(std::to_string(text.size()));
        mix(std::string_view("\0", 1));
        mix(text);
    }
    char out[24];
    // Leading zeros keep the text at 16 digits, which with the end mark takes 17 of the 24
    // characters.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

}  // namespace wightmoor_sim
