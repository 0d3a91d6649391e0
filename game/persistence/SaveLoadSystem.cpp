#include "game/persistence/SaveLoadSystem.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "game/flow/GameManager.h"
#include "game/flow/Singleton.h"
#include "game/necromancer/Player.h"

namespace game {

namespace {

namespace json = engine::json;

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

    if (const json::Value* v = root.Find("MinionUpgradeKeys")) {
        std::vector<std::string> keys;
        bool ok = v->isArray();
        if (ok) {
            for (const json::Value& e : v->asArray()) {
                if (!e.isString()) {
                    ok = false;
                    break;
                }
                keys.push_back(e.asString());
            }
        }
        if (ok) out.MinionUpgradeKeys = std::move(keys);
        else wrong.emplace_back("MinionUpgradeKeys");
    }
    if (const json::Value* v = root.Find("MinionUpgradeValues")) {
        std::vector<int> values;
        bool ok = v->isArray();
        if (ok) {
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

// A name beside the save that is not taken yet, so no earlier damaged file is ever replaced.
std::string FreeAsideName(const std::string& base) {
    if (!engine::io::FileExists(base)) return base;
    for (int i = 1;; ++i) {
        std::string candidate = base + "." + std::to_string(i);
        if (!engine::io::FileExists(candidate)) return candidate;
    }
}

}  // namespace

// ---- text -----------------------------------------------------------------------------------

std::string SaveLoadSystem::Serialise(const SaveData& data) {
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
    out = std::move(data);
    if (!wrong.empty()) {
        if (problem != nullptr) *problem = "members of the wrong type: " + Join(wrong);
        return ReadStatus::WrongTypes;
    }
    return ReadStatus::Ok;
}

// ---- the component --------------------------------------------------------------------------

void SaveLoadSystem::Awake() {
    if (!RegisterSingleton(this, Instance)) return;
    if (savePath.empty()) savePath = engine::io::PersistentDataPath();
}

void SaveLoadSystem::OnDestroy() { ClearSingleton(this, Instance); }

std::string SaveLoadSystem::SaveFilePath() const { return engine::io::JoinPath(savePath, saveName); }

bool SaveLoadSystem::CheckForSave() const {
    // A backup alone still holds the player's progress (the save itself was set aside as damaged
    // and nothing has been saved since).
    return engine::io::FileExists(SaveFilePath()) || engine::io::FileExists(SaveFilePath() + ".bak");
}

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

void SaveLoadSystem::ParseLoadedDataToDictionary() {
    const SaveData& d = PlayerSaveData;
    if (d.MinionUpgradeKeys.size() != d.MinionUpgradeValues.size()) {
        world().log().Warning("Unable to parse loaded data to dictionary due to key and value count mismatch!");
        return;
    }
    Player* player = Player::Instance.get();
    if (player == nullptr) return;
    for (size_t i = 0; i < d.MinionUpgradeKeys.size(); ++i) {
        player->SetMinionUpgradeLevel(d.MinionUpgradeKeys[i], d.MinionUpgradeValues[i]);
    }
}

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
    if (const GameManager* gm = GameManager::Instance.get()) {
        d.IsMusicMuted = gm->isMusicMuted();
        d.IsSoundMuted = gm->isSoundMuted();
    }
    ParseDictionaryToSaveData();

    std::string error;
    if (!engine::io::CreateDirectories(savePath, &error) ||
        !engine::io::WriteFileAtomic(SaveFilePath(), Serialise(d), &error)) {
        world().log().Error("SaveLoadSystem: could not write the save file " + SaveFilePath() + ": " + error +
                            " (the previous save is unchanged)");
    }
}

SaveLoadSystem::ReadStatus SaveLoadSystem::ReadSaveFile(const std::string& path, SaveData& out,
                                                        std::string* problem) const {
    std::string error;
    std::optional<std::string> text = engine::io::ReadTextFile(path, &error);
    if (!text) {
        if (problem != nullptr) *problem = "cannot be read (" + error + ")";
        return ReadStatus::Unreadable;
    }
    return Deserialise(*text, out, problem);
}

void SaveLoadSystem::LoadGame() {
    lastLoadResult_ = LoadResult::NoSave;
    const std::string path = SaveFilePath();
    const std::string backup = path + ".bak";
    engine::Log& log = world().log();

    SaveData loaded;
    bool haveData = false;
    if (engine::io::FileExists(path)) {
        std::string problem;
        SaveData fromFile;
        ReadStatus status = ReadSaveFile(path, fromFile, &problem);
        if (status == ReadStatus::Ok) {
            loaded = std::move(fromFile);
            haveData = true;
            lastLoadResult_ = LoadResult::Loaded;
        } else {
            // Keep the damaged file for the player (or us) to look at; never write over it.
            std::string aside = FreeAsideName(path + ".corrupt");
            std::string moveError;
            bool moved = engine::io::MoveFile(path, aside, &moveError);
            log.Error("SaveLoadSystem: the save file " + path + " is damaged: " + problem + ". " +
                      (moved ? "It was kept as " + aside + "." : "It could not be moved aside: " + moveError + "."));
            SaveData fromBackup;
            std::string backupProblem;
            if (engine::io::FileExists(backup) && ReadSaveFile(backup, fromBackup, &backupProblem) == ReadStatus::Ok) {
                loaded = std::move(fromBackup);
                haveData = true;
                lastLoadResult_ = LoadResult::LoadedBackup;
                log.Warning("SaveLoadSystem: loaded the previous save from " + backup + ".");
            } else if (status == ReadStatus::WrongTypes) {
                // The members that were readable are still the player's progress.
                loaded = std::move(fromFile);
                haveData = true;
                lastLoadResult_ = LoadResult::Partial;
                log.Warning("SaveLoadSystem: no usable backup; the readable members were kept, the others reset.");
            } else {
                lastLoadResult_ = LoadResult::Unreadable;
                log.Warning("SaveLoadSystem: no usable backup; starting as a new player.");
            }
        }
    } else if (engine::io::FileExists(backup)) {
        std::string problem;
        SaveData fromBackup;
        if (ReadSaveFile(backup, fromBackup, &problem) == ReadStatus::Ok) {
            loaded = std::move(fromBackup);
            haveData = true;
            lastLoadResult_ = LoadResult::Loaded;
            log.Info("SaveLoadSystem: loaded the backup save " + backup + ".");
        } else {
            log.Warning("SaveLoadSystem: the backup save " + backup + " is damaged too: " + problem + ".");
        }
    }
    if (!haveData) return;

    PlayerSaveData = std::move(loaded);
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

}  // namespace game
