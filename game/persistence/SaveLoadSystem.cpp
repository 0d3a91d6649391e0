/*
 * Keeps the player's progress on disk as one JSON object and reads it back, even when a file is
 * damaged. Saving copies the Player and the GameManager's mute flags into PlayerSaveData, turns
 * that into text and replaces the file atomically. Loading reads the save and its ".bak", grades
 * each, picks one, clamps its numbers and hands them to the Player. Both directions meet in
 * PlayerSaveData, and damagedSaveInPlace_ carries one fact from a load to the next write: a
 * damaged file still sits at the save's path. Messages for the player gather in notice_.
 */
#include "game/persistence/SaveLoadSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/FileLayer.h"
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/flow/Singleton.h"
#include "game/necromancer/Player.h"
#include "game/persistence/DamagedFile.h"

namespace game {

namespace {

namespace json = engine::json;

// Must list every name Serialise writes and ReadMembers looks up. A name written but left out here
// would count as unknown, and Deserialise would then grade each new save Damaged.
constexpr const char* kMemberNames[] = {
    "FameLevel",    "FameCurrXP",   "WantedLevel", "CrisisLevel",       "CrisisLevelDefeated", "EndgameUnlockPanelShown",
    "IsMusicMuted", "IsSoundMuted", "Skulls",      "MinionUpgradeKeys", "MinionUpgradeValues"};

bool IsSaveMember(std::string_view name) {
    return std::find(std::begin(kMemberNames), std::end(kMemberNames), name) != std::end(kMemberNames);
}

// Takes a JSON number only when it is a whole number that fits 32 bits: 3.0 gives 3, while 2.5 and
// 3000000000 are refused. The range is tested before the cast because casting a double that does
// not fit is undefined. `out` is untouched on failure, which is how a member keeps its default.
bool ReadInt(const json::Value& v, int& out) {
    if (!v.isNumber()) return false;
    double d = v.asNumber();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

// Reads the members of a save object. Members missing keep their defaults; a member of the
// wrong JSON type keeps its default too and is named in `wrong`.
void ReadMembers(const json::Value& root, SaveData& out, std::vector<std::string>& wrong) {
    // The && matters: a missing member stops at the null test and is not named in `wrong`; only
    // one that is present and unusable is.
    auto integer = [&](const char* name, int& field) {
        if (const json::Value* v = root.Find(name); v != nullptr && !ReadInt(*v, field)) wrong.emplace_back(name);
    };
    auto boolean = [&](const char* name, bool& field) {
        const json::Value* v = root.Find(name);
        if (v == nullptr) return;
        if (v->isBool()) field = v->asBool();
        else wrong.emplace_back(name);
    };
    integer("FameLevel", out.FameLevel);
    integer("FameCurrXP", out.FameCurrXP);
    integer("WantedLevel", out.WantedLevel);
    integer("CrisisLevel", out.CrisisLevel);
    integer("CrisisLevelDefeated", out.CrisisLevelDefeated);
    boolean("EndgameUnlockPanelShown", out.EndgameUnlockPanelShown);
    boolean("IsMusicMuted", out.IsMusicMuted);
    boolean("IsSoundMuted", out.IsSoundMuted);
    integer("Skulls", out.Skulls);

    // The keys are taken whole or not at all. They pair with the values by position, so leaving
    // out one bad key would shift every later level onto the wrong minion type.
    if (const json::Value* v = root.Find("MinionUpgradeKeys")) {
        std::vector<std::string> keys;
        bool ok = v->isArray();
        if (ok) {
            keys.reserve(v->asArray().size());
            for (const json::Value& e : v->asArray()) {
                // A key that is not text, or not valid UTF-8, names no minion type the game wrote.
                if (!e.isString() || !engine::io::IsValidUtf8(e.asString())) {
                    ok = false;
                    break;
                }
                keys.push_back(e.asString());
            }
        }
        if (ok) out.MinionUpgradeKeys = std::move(keys);
        else wrong.emplace_back("MinionUpgradeKeys");
    }
    // Same rule for the levels: [1, 2.5, 3] is dropped entirely, not read as [1, 3]. If only one
    // of the two arrays survives, their lengths normally differ and ParseLoadedDataToDictionary
    // then refuses the pair.
    if (const json::Value* v = root.Find("MinionUpgradeValues")) {
        std::vector<int> values;
        bool ok = v->isArray();
        if (ok) {
            values.reserve(v->asArray().size());
            for (const json::Value& e : v->asArray()) {
                int n = 0;
                if (!ReadInt(e, n)) {
                    ok = false;
                    break;
                }
                values.push_back(n);
            }
        }
        if (ok) out.MinionUpgradeValues = std::move(values);
        else wrong.emplace_back("MinionUpgradeValues");
    }
}

std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// The upgrade levels as loading makes them (a repeated key ends with its last value); none
// when the arrays do not pair up.
int64_t TotalUpgradeLevels(const SaveData& d) {
    // Matches ParseLoadedDataToDictionary, which loads no upgrades from arrays of different
    // lengths.
    if (d.MinionUpgradeKeys.size() != d.MinionUpgradeValues.size()) return 0;
    std::unordered_map<std::string_view, int> levels;
    levels.reserve(d.MinionUpgradeKeys.size());
    // Assigning, not adding, makes the last value win: keys A, A with levels 2, 5 count as 5, not
    // 7. The string_view keys point into `d`, which outlives the map.
    for (size_t i = 0; i < d.MinionUpgradeKeys.size(); ++i) levels[d.MinionUpgradeKeys[i]] = d.MinionUpgradeValues[i];
    int64_t total = 0;
    for (const auto& [key, level] : levels) total += std::max(level, 0);
    return total;
}

// Skulls owned plus what the owned offerings cost: buying an offering and resetting them only
// move skulls between the two (up to the skull cap, which the reset respects).
int64_t SkullWealth(const SaveData& d) {
    // The formula charges the n-th offering n times offeringCost, so three owned levels cost (1 +
    // 2 + 3) = 6 times offeringCost. Buying the third lowers Skulls by 3 times the cost and raises
    // `paid` by as much, so the sum stays level. The arithmetic is 64-bit, and the result is
    // capped at maximumSkull so that skulls a reset would lose to the cap do not count as lost
    // progress.
    int64_t t = TotalUpgradeLevels(d);
    int64_t paid = int64_t{GameConstants::offeringCost} * t * (t + 1) / 2;
    return std::min<int64_t>(int64_t{std::max(d.Skulls, 0)} + paid, GameConstants::maximumSkull);
}

}  // namespace

// ---- text -----------------------------------------------------------------------------------

std::string SaveLoadSystem::Serialise(const SaveData& data) {
    // The names here, in kMemberNames and in ReadMembers must stay the same. The upgrades go out
    // as two arrays in which entry i of one belongs to entry i of the other.
    json::Value root = json::Value::MakeObject();
    root.Set("FameLevel", data.FameLevel);
    root.Set("FameCurrXP", data.FameCurrXP);
    root.Set("WantedLevel", data.WantedLevel);
    root.Set("CrisisLevel", data.CrisisLevel);
    root.Set("CrisisLevelDefeated", data.CrisisLevelDefeated);
    root.Set("EndgameUnlockPanelShown", data.EndgameUnlockPanelShown);
    root.Set("IsMusicMuted", data.IsMusicMuted);
    root.Set("IsSoundMuted", data.IsSoundMuted);
    root.Set("Skulls", data.Skulls);
    json::Value keys = json::Value::MakeArray();
    for (const std::string& k : data.MinionUpgradeKeys) keys.Append(k);
    root.Set("MinionUpgradeKeys", std::move(keys));
    json::Value values = json::Value::MakeArray();
    for (int v : data.MinionUpgradeValues) values.Append(v);
    root.Set("MinionUpgradeValues", std::move(values));
    return json::Write(root) + "\n";
}

// Grades the text: Unreadable when nothing of a save can be taken from it, Damaged when some
// members are wrong or unknown, Ok otherwise. `out` is untouched when the text is not a JSON
// object; in the other cases it is replaced, with defaults for whatever could not be read.
// `problem` may be null and is written only when the result is not Ok.
SaveLoadSystem::ReadStatus SaveLoadSystem::Deserialise(const std::string& text, SaveData& out, std::string* problem) {
    json::ParseError error;
    std::optional<json::Value> root = json::Parse(text, &error);
    if (!root) {
        if (problem != nullptr) *problem = "not valid JSON (" + error.ToString() + ")";
        return ReadStatus::Unreadable;
    }
    if (!root->isObject()) {
        if (problem != nullptr) *problem = "not a JSON object";
        return ReadStatus::Unreadable;
    }
    SaveData data;
    std::vector<std::string> wrong;
    ReadMembers(*root, data, wrong);
    // A missing member takes its default (older saves lack some), but a name no save has is
    // a damaged name: its value would silently fall back to the default.
    std::vector<std::string> unknown;
    bool anyKnown = false;
    // Unknown names are written as JSON strings, so odd characters arrive quoted and escaped in
    // the message, and bytes that are not UTF-8 are replaced by a fixed phrase.
    for (const json::Member& m : root->asObject()) {
        if (IsSaveMember(m.first)) anyKnown = true;
        else unknown.push_back(engine::io::IsValidUtf8(m.first) ? json::Write(json::Value(m.first), {.pretty = false})
                                                                 : std::string("(a name that is not UTF-8)"));
    }
    out = std::move(data);
    if (!anyKnown) {
        // Nothing of the player's progress is in it (`{}`, or every name damaged).
        if (problem != nullptr) {
            *problem = "none of a save's members" + (unknown.empty() ? "" : " (only " + Join(unknown) + ")");
        }
        return ReadStatus::Unreadable;
    }
    // Both kinds of damage can appear in one message, for example: members of the wrong type:
    // Skulls; members a save does not have: "FameLevl".
    std::vector<std::string> reasons;
    if (!wrong.empty()) reasons.push_back("members of the wrong type: " + Join(wrong));
    if (!unknown.empty()) reasons.push_back("members a save does not have: " + Join(unknown));
    if (reasons.empty()) return ReadStatus::Ok;
    if (problem != nullptr) {
        problem->clear();
        for (const std::string& r : reasons) *problem += (problem->empty() ? "" : "; ") + r;
    }
    return ReadStatus::Damaged;
}

// Brings each number into the range the game can hold, changing `d` in place. With a null log it
// works silently, which LoadGame uses for the copies it only compares.
void SaveLoadSystem::ClampToRanges(SaveData& d, engine::Log* log) {
    auto clamp = [log](const char* name, int& value, int64_t lo, int64_t hi) {
        if (value >= lo && value <= hi) return;
        const int was = value;
        // The bounds are 64-bit so that a limit such as CrisisLevelDefeated + 1 cannot overflow.
        // The cast back is sound because the result is a bound that an int has just crossed.
        value = static_cast<int>(std::clamp<int64_t>(value, lo, hi));
        if (log != nullptr) {
            log->Warning(engine::Format("SaveLoadSystem: {0} {1} is out of its range ({2} to {3}); loaded as {4}", name,
                                        was, static_cast<long long>(lo), static_cast<long long>(hi), value));
        }
    };
    clamp("FameLevel", d.FameLevel, 0, kMaxSavedLevel);
    // Needs FameLevel clamped first, since the limit comes from that level: the XP must stay one
    // short of what the next level takes.
    clamp("FameCurrXP", d.FameCurrXP, 0, Player::GetFameXPToNextLevel(d.FameLevel) - 1);
    clamp("WantedLevel", d.WantedLevel, 0, kMaxSavedLevel);
    // Clamped before CrisisLevel, whose limit is built from it: with 3 crises defeated, a
    // CrisisLevel of 9 becomes 4.
    clamp("CrisisLevelDefeated", d.CrisisLevelDefeated, 0, kMaxSavedLevel);
    clamp("CrisisLevel", d.CrisisLevel, 0, int64_t{d.CrisisLevelDefeated} + 1);
    clamp("Skulls", d.Skulls, 0, GameConstants::maximumSkull);
    // Level 0 is the same as no upgrade; a level above the cap buys nothing more.
    size_t outOfRange = 0;
    // Levels are counted and reported in one line, so a file with many bad entries does not flood
    // the log.
    for (int& level : d.MinionUpgradeValues) {
        if (level >= 0 && level <= GameConstants::maxMinionUpgradeLevel) continue;
        level = std::clamp(level, 0, GameConstants::maxMinionUpgradeLevel);
        ++outOfRange;
    }
    if (outOfRange > 0 && log != nullptr) {
        log->Warning(engine::Format("SaveLoadSystem: {0} minion upgrade level(s) out of their range (0 to {1}) were "
                                    "brought into it",
                                    outOfRange, GameConstants::maxMinionUpgradeLevel));
    }
}

// True when `a` is behind `b` in at least one respect, even if it is ahead in others. Fame is
// compared as a pair, level first: level 5 with 10 XP is not behind level 4 with 900, but it is
// behind level 5 with 40. Skulls are compared through SkullWealth, so buying an offering does not
// look like a loss. Both saves should have been through ClampToRanges, or an absurd value could
// decide the answer.
bool SaveLoadSystem::HoldsLessProgress(const SaveData& a, const SaveData& b) {
    if (a.FameLevel != b.FameLevel) {
        if (a.FameLevel < b.FameLevel) return true;
    } else if (a.FameCurrXP < b.FameCurrXP) {
        return true;
    }
    return a.WantedLevel < b.WantedLevel || a.CrisisLevelDefeated < b.CrisisLevelDefeated ||
           (!a.EndgameUnlockPanelShown && b.EndgameUnlockPanelShown) || SkullWealth(a) < SkullWealth(b);
}

// ---- the component --------------------------------------------------------------------------

void SaveLoadSystem::Awake() {
    if (!RegisterSingleton(this, Instance)) return;
    // A path set before Awake is kept; only an empty one is replaced by the platform's data
    // folder.
    if (savePath.empty()) savePath = engine::io::PersistentDataPath();
}

void SaveLoadSystem::OnDestroy() { ClearSingleton(this, Instance); }

std::string SaveLoadSystem::SaveFilePath() const { return engine::io::JoinPath(savePath, saveName); }

bool SaveLoadSystem::CheckForSave() const {
    // A backup alone still holds the player's progress (the save itself was set aside as damaged
    // and nothing has been saved since).
    return engine::io::FileExists(SaveFilePath()) || engine::io::FileExists(SaveFilePath() + ".bak");
}

// Rebuilds both arrays from the Player's upgrades. They are cleared before the Player is looked
// up, so calling this without a Player leaves them empty.
void SaveLoadSystem::ParseDictionaryToSaveData() {
    PlayerSaveData.MinionUpgradeKeys.clear();
    PlayerSaveData.MinionUpgradeValues.clear();
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    for (const auto& [key, level] : player->MinionUpgrades) {
        PlayerSaveData.MinionUpgradeKeys.push_back(key);
        PlayerSaveData.MinionUpgradeValues.push_back(level);
    }
}

// Merges the loaded levels into the Player's list: a key already there gets the new level in
// place, a new key is appended, and a key the save lacks keeps its level. Arrays of different
// lengths change nothing.
void SaveLoadSystem::ParseLoadedDataToDictionary() {
    const SaveData& d = PlayerSaveData;
    if (d.MinionUpgradeKeys.size() != d.MinionUpgradeValues.size()) {
        world().log().Warning("Unable to parse loaded data to dictionary due to key and value count mismatch!");
        return;
    }
    Player* player = Player::Instance.get();
    if (player == nullptr) return;
    // One pass with an index of the keys: a save with many keys loads in time proportional to
    // its size, not to its size squared.
    std::vector<std::pair<std::string, int>>& upgrades = player->MinionUpgrades;
    std::unordered_map<std::string, size_t> index;
    index.reserve(upgrades.size() + d.MinionUpgradeKeys.size());
    for (size_t i = 0; i < upgrades.size(); ++i) index.emplace(upgrades[i].first, i);
    for (size_t i = 0; i < d.MinionUpgradeKeys.size(); ++i) {
        // The size is taken before the append, so it is the slot the new pair will occupy.
        // Starting from A at 0, the keys B, A, B with levels 2, 3, 4 append B at slot 1 with 2,
        // set A to 3, then set slot 1 to 4.
        auto [it, added] = index.emplace(d.MinionUpgradeKeys[i], upgrades.size());
        if (added) upgrades.emplace_back(d.MinionUpgradeKeys[i], d.MinionUpgradeValues[i]);
        else upgrades[it->second].second = d.MinionUpgradeValues[i];
    }
}

// Refreshes PlayerSaveData from the live game, then writes it. The result of WriteSave is not
// passed on; a failure reaches the player through the notice.
void SaveLoadSystem::SaveGame() {
    Player* player = Player::Instance.get();
    if (player == nullptr) {
        // Writing the defaults would wipe the player's progress.
        world().log().Error("SaveLoadSystem: no Player in the scene; the save file was not written");
        return;
    }
    SaveData& d = PlayerSaveData;
    d.FameLevel = player->FameLevel;
    d.FameCurrXP = player->FameCurrXP;
    d.WantedLevel = player->WantedLevel;
    d.Skulls = player->Skulls;
    d.CrisisLevel = player->CrisisLevel;
    d.CrisisLevelDefeated = player->CrisisLevelDefeated;
    d.EndgameUnlockPanelShown = player->EndgameUnlockPanelShown;
    // Without a GameManager the mute flags keep the values they had in PlayerSaveData, usually
    // those last loaded or saved.
    if (const GameManager* gm = GameManager::Instance.get()) {
        d.IsMusicMuted = gm->isMusicMuted();
        d.IsSoundMuted = gm->isSoundMuted();
    }
    ParseDictionaryToSaveData();
    WriteSave();
}

// Writes twice so that the backup, too, holds the state after spending. After one write the ".bak"
// would still have the unspent skulls, and LoadGame would find the save poorer than its backup,
// treat it as damaged and give the skulls back.
void SaveLoadSystem::SaveGameAfterSpending() {
    SaveGame();
    SaveGame();
}

engine::io::FileLayer& SaveLoadSystem::files() const {
    return fileLayer_ != nullptr ? *fileLayer_ : engine::io::FileLayer::Real();
}

// Writes PlayerSaveData as it stands and returns whether that worked. Every failure is logged with
// the full path, but only the first adds a notice, so a full disk does not nag the player at each
// save.
bool SaveLoadSystem::WriteSave() {
    std::string error;
    // What the player is told names the file, not the whole path (the log has it).
    std::string reason;
    // Only the part of the error from its last colon on is kept for the player. If there is no
    // colon, rfind gives npos and the min turns it into the length, so substr returns an empty
    // string instead of throwing.
    if (!engine::io::CreateDirectories(savePath, &error)) {
        reason = "the save folder cannot be created" + error.substr(std::min(error.rfind(':'), error.size()));
    } else if (!engine::io::WriteFileAtomic(SaveFilePath(), Serialise(PlayerSaveData), &error, !damagedSaveInPlace_,
                                            files())) {
        reason = error;
        const std::string folder = engine::io::JoinPath(savePath, "");
        // Removes each mention of the save folder, leaving bare file names in the player's text.
        for (size_t at; (at = reason.find(folder)) != std::string::npos;) reason.erase(at, folder.size());
    } else {
        // The damaged file has now been replaced by a sound one, so later writes may again keep
        // the previous save as the backup.
        damagedSaveInPlace_ = false;
        return true;
    }
    world().log().Error("SaveLoadSystem: could not write the save file " + SaveFilePath() + ": " + error +
                        " (the previous save is unchanged)");
    if (!saveFailureTold_) {
        saveFailureTold_ = true;
        AddNotice("Progress could not be saved: " + reason + ".");
    }
    return false;
}

void SaveLoadSystem::Tell(const std::string& text) { AddNotice(text); }

// Messages pile up, separated by a blank line, so one added before the earlier ones were shown
// does not replace them. The event comes last so that listeners find the complete text.
void SaveLoadSystem::AddNotice(const std::string& text) {
    if (!notice_.empty()) notice_ += "\n\n";
    notice_ += text;
    OnNotice.Invoke();
}

// Reads and grades one file without moving or changing anything. A missing file and one that
// cannot be read both leave `status` at its initial value; `exists` tells them apart.
SaveLoadSystem::FileRead SaveLoadSystem::ReadSaveFile(const std::string& path) const {
    FileRead r;
    r.exists = engine::io::FileExists(path);
    if (!r.exists) return r;
    std::string error;
    std::optional<std::string> text = engine::io::ReadTextFile(path, &error, kMaxSaveFileBytes);
    if (!text) {
        r.problem = "cannot be read (" + error + ")";
        return r;
    }
    r.status = Deserialise(*text, r.data, &r.problem);
    return r;
}

// Moves the save or its backup out of the way and logs the outcome either way. The save's own path
// is passed along even when it is the backup that moves.
bool SaveLoadSystem::SetAside(const std::string& path, const std::string& problem) {
    std::string aside, moveError;
    const bool moved = KeepDamagedFileAside(path, SaveFilePath(), files(), &aside, &moveError);
    world().log().Error("SaveLoadSystem: the save file " + path + " is damaged: " + problem + ". " +
                        (moved ? "It was kept as " + aside + "." : "It could not be moved aside: " + moveError + "."));
    return moved;
}

// Picks the best source in falling order: a sound save, a sound backup, the readable members of a
// damaged file, and finally nothing. The flags are reset first so that a second load does not
// report the outcome of an earlier one. Finding neither file leaves the Player as it is.
void SaveLoadSystem::LoadGame() {
    lastLoadResult_ = LoadResult::NoSave;
    damagedFileKeptAside_ = false;
    damagedSaveInPlace_ = false;
    const std::string path = SaveFilePath();
    const std::string backup = path + ".bak";
    engine::Log& log = world().log();

    // Both files are read before either is moved, because the choice below depends on comparing
    // them.
    FileRead save = ReadSaveFile(path);
    FileRead bak = ReadSaveFile(backup);
    if (!save.exists && !bak.exists) return;
    // A save behind its own backup lost progress to damage that still reads as a save (a
    // member's name hit, so its value fell back to the default): the backup is the truer one.
    if (save.status == ReadStatus::Ok && bak.status == ReadStatus::Ok) {
        SaveData current = save.data, previous = bak.data;  // compared as the game would hold them
        ClampToRanges(current, nullptr);
        ClampToRanges(previous, nullptr);
        // Marking the save Damaged sends it down the ordinary path below: it is set aside and the
        // sound backup is loaded. A save with FameLevel 3 beside a backup with 7 ends this way.
        if (HoldsLessProgress(current, previous)) {
            save.status = ReadStatus::Damaged;
            save.problem = "it holds less progress than its backup " + backup;
        }
    }

    // The file to load: the save, or the backup when it is all there is.
    FileRead& first = save.exists ? save : bak;
    const std::string& firstPath = save.exists ? path : backup;
    if (first.status == ReadStatus::Ok) {
        lastLoadResult_ = LoadResult::Loaded;
        if (!save.exists) log.Info("SaveLoadSystem: loaded the backup save " + backup + ".");
        Use(std::move(first.data));
        return;
    }
    damagedFileKeptAside_ = SetAside(firstPath, first.problem);
    // Set only when a damaged save could not be moved. WriteSave then asks for no backup, since
    // turning that file into the ".bak" would overwrite a backup that may be better.
    damagedSaveInPlace_ = !damagedFileKeptAside_ && save.exists;
    if (save.exists && bak.status == ReadStatus::Ok) {
        lastLoadResult_ = LoadResult::LoadedBackup;
        log.Warning("SaveLoadSystem: loaded the previous save from " + backup + ".");
        Use(std::move(bak.data));
        TellLoadResult();
        return;
    }
    // No sound file left: keep what can be read of the damaged one (or of a damaged backup),
    // and write it as the save at once, so the next launch finds it.
    FileRead* partial = first.status == ReadStatus::Damaged ? &first
                        : (save.exists && bak.status == ReadStatus::Damaged ? &bak : nullptr);
    // A damaged save is preferred to a damaged backup, which is used only when the save gives
    // nothing at all. With neither, nothing is written and the Player keeps its starting values.
    if (partial == nullptr) {
        lastLoadResult_ = LoadResult::Unreadable;
        log.Warning("SaveLoadSystem: no usable backup; starting as a new player.");
        TellLoadResult();
        return;
    }
    lastLoadResult_ = LoadResult::Partial;
    log.Warning("SaveLoadSystem: no usable backup; the readable members were kept, the others reset.");
    Use(std::move(partial->data));
    TellLoadResult();
    // Use has clamped the levels and merged repeated keys, so the arrays are taken back from the
    // Player before writing. The test is needed: without a Player the call would empty the arrays
    // and the kept upgrades would be lost from the file.
    if (Player::Instance) ParseDictionaryToSaveData();  // what was kept, as the game holds it
    // Runs after TellLoadResult, so a notice about a failed write follows the one that explains
    // the load.
    if (WriteSave()) log.Info("SaveLoadSystem: what was kept was written as the save " + path + ".");
}

// Makes `data` the current state. PlayerSaveData must be filled before
// ParseLoadedDataToDictionary, which reads the upgrades from it. The mute flags stay in
// PlayerSaveData and are not passed to the GameManager here.
void SaveLoadSystem::Use(SaveData data) {
    ClampToRanges(data, &world().log());
    PlayerSaveData = std::move(data);
    if (Player* player = Player::Instance.get()) {
        player->FameLevel = PlayerSaveData.FameLevel;
        player->FameCurrXP = PlayerSaveData.FameCurrXP;
        player->WantedLevel = PlayerSaveData.WantedLevel;
        player->Skulls = PlayerSaveData.Skulls;
        player->CrisisLevel = PlayerSaveData.CrisisLevel;
        player->CrisisLevelDefeated = PlayerSaveData.CrisisLevelDefeated;
        player->EndgameUnlockPanelShown = PlayerSaveData.EndgameUnlockPanelShown;
    }
    ParseLoadedDataToDictionary();
}

// Relies on lastLoadResult_ and damagedFileKeptAside_, so LoadGame sets both before calling it. An
// ordinary load and a first launch return without a notice.
void SaveLoadSystem::TellLoadResult() {
    std::string text;
    switch (lastLoadResult_) {
        case LoadResult::LoadedBackup: text = "Your save could not be read, so your previous save was restored."; break;
        case LoadResult::Partial: text = "Part of your save could not be read; the rest of your progress was kept."; break;
        case LoadResult::Unreadable: text = "Your save could not be read, so a new game begins."; break;
        case LoadResult::NoSave:
        case LoadResult::Loaded: return;
    }
    text += damagedFileKeptAside_ ? "\nThe damaged file was kept aside." : "\nThe damaged file could not be kept aside.";
    AddNotice(text);
}

}  // namespace game
