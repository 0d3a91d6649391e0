#pragma once

#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps the player's progress between launches in one small JSON file, "WightmoorSave" in the
// persistent data folder: written from Player and GameManager at each save trigger, read once
// at start-up. Writing never leaves a half-written file (temporary file, flush, rename; the
// previous save kept as a backup), and a damaged file is set aside, never overwritten.
class SaveLoadSystem : public engine::Behaviour {
public:
    // The file's members, in the file's order.
    struct SaveData {
        int FameLevel = 0;
        int FameCurrXP = 0;
        int WantedLevel = 0;
        int CrisisLevel = 0;
        int CrisisLevelDefeated = 0;
        bool EndgameUnlockPanelShown = false;
        bool IsMusicMuted = false;
        bool IsSoundMuted = false;
        int Skulls = 0;
        std::vector<std::string> MinionUpgradeKeys;
        std::vector<int> MinionUpgradeValues;
    };

    // What the last LoadGame found. Every result but NoSave and Loaded means the save was
    // damaged (and set aside): the title page tells the player once.
    enum class LoadResult {
        NoSave,        // no file: a new player
        Loaded,        // the save (or, with the save missing, its backup) was read
        LoadedBackup,  // the save was damaged; the previous save (the backup) was loaded
        Partial,       // damaged members, no usable backup: the readable members were kept
        Unreadable,    // not readable or not JSON, no usable backup: a new player
    };
    // How a save's text reads.
    enum class ReadStatus { Ok, WrongTypes, Unreadable };

    inline static engine::Ref<SaveLoadSystem> Instance;

    SaveData PlayerSaveData;
    std::string savePath;                   // the persistent data folder
    std::string saveName = "WightmoorSave";

    bool CheckForSave() const;
    void SaveGame();
    void LoadGame();
    void ParseDictionaryToSaveData();
    void ParseLoadedDataToDictionary();

    std::string SaveFilePath() const;
    LoadResult lastLoadResult() const { return lastLoadResult_; }

    // The text of a save: pretty JSON, the eleven members in order.
    static std::string Serialise(const SaveData& data);
    // Reads a save's text. Missing members keep their defaults; so do members of the wrong JSON
    // type (WrongTypes, `out` filled with the rest). Text that is not a JSON object is
    // Unreadable. The reason goes to *problem.
    static ReadStatus Deserialise(const std::string& text, SaveData& out, std::string* problem);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<SaveLoadSystem>&) {}

private:
    ReadStatus ReadSaveFile(const std::string& path, SaveData& out, std::string* problem) const;

    LoadResult lastLoadResult_ = LoadResult::NoSave;
};

using SaveData = SaveLoadSystem::SaveData;

}  // namespace game
