#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Log;
namespace io {
class FileLayer;
}
}  // namespace engine

namespace game {

// Keeps the player's progress between launches in one small JSON file, "WightmoorSave" in the
// persistent data folder: written from Player and GameManager at each save trigger, read once
// at start-up. Writing never leaves a half-written file (temporary file, flush, rename, folder
// flush; the previous save kept as a backup), and a damaged file is set aside, never
// overwritten. What the player must know about it (a damaged save, a save that failed) is kept
// as a notice for the title page.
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

    // What the last LoadGame found. Every result but NoSave and Loaded means a damaged file
    // was found (and set aside when it could be): the player is told once.
    enum class LoadResult {
        NoSave,        // no file: a new player
        Loaded,        // the save (or, with the save missing, its backup) was read
        LoadedBackup,  // the save was damaged; the previous save (the backup) was loaded
        Partial,       // damaged members, no usable backup: the readable members were kept
        Unreadable,    // not readable or not JSON, no usable backup: a new player
    };
    // How a save's text reads. Damaged: a JSON object with some of a save's members, but also
    // members of the wrong type or names a save does not have; the rest is readable.
    // Unreadable: not readable, not JSON, not an object, or none of a save's members in it.
    enum class ReadStatus { Ok, Damaged, Unreadable };

    // A save is a few hundred bytes; a file beyond this is damage (or worse), refused unread.
    static constexpr size_t kMaxSaveFileBytes = 4 * 1024 * 1024;
    // The highest fame, wanted or crisis level a save may hold: far beyond any content (the
    // content's own caps apply where the levels are used) and low enough that no arithmetic
    // on a level overflows.
    static constexpr int kMaxSavedLevel = 1'000'000;

    inline static engine::Ref<SaveLoadSystem> Instance;

    SaveData PlayerSaveData;
    std::string savePath;                   // the persistent data folder
    std::string saveName = "WightmoorSave";

    bool CheckForSave() const;
    void SaveGame();
    // After skulls were spent on something the save does not hold (an overlord bought): saves,
    // then saves again so the backup matches. A save with fewer skulls and no offering to show
    // for them would otherwise read, next launch, as one damaged behind its backup.
    void SaveGameAfterSpending();
    void LoadGame();
    void ParseDictionaryToSaveData();
    void ParseLoadedDataToDictionary();

    std::string SaveFilePath() const;
    LoadResult lastLoadResult() const { return lastLoadResult_; }
    // The damaged file the last LoadGame found was moved aside (and is kept there).
    bool damagedFileKeptAside() const { return damagedFileKeptAside_; }

    // What the player should be told about their save, once: empty when there is nothing.
    // Set at start-up when a damaged save was found, and by the first save of the session that
    // fails ("Progress could not be saved: ..."). OnNotice is raised whenever it grows.
    const std::string& notice() const { return notice_; }
    void ClearNotice() { notice_.clear(); }
    // Adds to the notice what another of the player's files has to tell (the unlocks file).
    void Tell(const std::string& text);
    engine::Event<> OnNotice;

    // The file steps of every write, and the move that sets a damaged file aside, go through
    // this layer (tests fail or stop them after any step); null is the real file system.
    void SetFileLayer(engine::io::FileLayer* layer) { fileLayer_ = layer; }

    // The text of a save: pretty JSON, the eleven members in order.
    static std::string Serialise(const SaveData& data);
    // Reads a save's text. Missing members keep their defaults; so do members of the wrong JSON
    // type (Damaged, `out` filled with the rest). The reason goes to *problem.
    static ReadStatus Deserialise(const std::string& text, SaveData& out, std::string* problem);
    // Brings every counter into its range (skulls 0 to 999,999,999, upgrade levels 0 to 3, the
    // crisis level at most one above the defeated one, ...), with a line in `log` (when given)
    // for each counter that was out of it.
    static void ClampToRanges(SaveData& data, engine::Log* log);
    // True when `a` is behind `b` on a counter that a later save never holds less of than an
    // earlier one: fame (level, then experience), wanted level, the defeated crisis level, the
    // end-game notice, and skulls with what the owned offerings cost (a reset refunds them).
    static bool HoldsLessProgress(const SaveData& a, const SaveData& b);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<SaveLoadSystem>&) {}

private:
    struct FileRead {
        bool exists = false;
        ReadStatus status = ReadStatus::Unreadable;
        SaveData data;
        std::string problem;
    };
    engine::io::FileLayer& files() const;
    FileRead ReadSaveFile(const std::string& path) const;
    // Moves a damaged file to the first free "<save>.corrupt" name; false (logged) when it stays.
    bool SetAside(const std::string& path, const std::string& problem);
    // Makes the data the player's progress.
    void Use(SaveData data);
    // Writes PlayerSaveData; a failure is logged and, the first time in a session, told.
    bool WriteSave();
    void AddNotice(const std::string& text);
    void TellLoadResult();

    LoadResult lastLoadResult_ = LoadResult::NoSave;
    bool damagedFileKeptAside_ = false;
    // A damaged save could not be moved aside: the next save replaces it without making it the
    // backup (a good backup must not be pushed out by a damaged file).
    bool damagedSaveInPlace_ = false;
    bool saveFailureTold_ = false;
    std::string notice_;
    engine::io::FileLayer* fileLayer_ = nullptr;
};

using SaveData = SaveLoadSystem::SaveData;

}  // namespace game
