#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine::io {
class FileLayer;
}

namespace game {

class Artifact;
class SO_Item;
class SO_LevelUnlock;
class SO_Overlord;
class SO_UnlockableContent;
class UnlockCondition;

// What the player has unlocked (overlords, artifacts), the conditions overlords wait on, the
// rewards each fame level brings and the artifacts equipped for the next battles. It is kept
// across launches in its own file beside the save, "WightmoorUnlocks", written the save's safe
// way (temporary file, flush, rename, the previous file kept as a backup); a damaged file is
// kept aside, the free overlords and what the fame level has earned are given back, the save
// is not touched, and the player is told. Free overlords (no cost, no conditions) are always
// unlocked; an overlord whose conditions are all met unlocks at once when it is free, otherwise
// its unlock can then be bought. Newly unlocked things wait in a list until the player collects
// them (HasRewardToCollect).
class UnlockManager : public engine::Behaviour {
public:
    // Equipping answers.
    enum class EquipResult { Equipped, AlreadyEquipped, NoFreeSlot, Locked, Unknown };

    // What the unlocks file holds.
    struct UnlocksData {
        std::vector<std::string> Unlocks;
        std::vector<std::string> EquippedArtifacts;  // one entry a slot; empty: a free slot
        std::vector<std::pair<std::string, std::vector<int>>> ConditionProgress;  // per overlord UID
        int LevelRewardsGiven = -1;                  // the fame levels whose rewards were given
        std::vector<std::string> PendingRewards;     // items still to collect, by key
    };

    inline static engine::Ref<UnlockManager> Instance;
    static constexpr int kArtifactSlots = 3;
    // An unlocks file is a few kilobytes; a larger one is damage, refused unread.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Additional item data for non-artifacts
    const SO_Item* Item_ArtifactSlot = nullptr;
    const SO_Item* Item_SkullToken = nullptr;  // skulls: what overlords are bought with
    // All unlockable content
    const SO_UnlockableContent* UnlockableContent = nullptr;
    // All level unlocks: entry n belongs to fame level n
    std::vector<const SO_LevelUnlock*> LevelUnlocks;

    std::string savePath;  // the persistent data folder, taken when created
    std::string unlocksName = "WightmoorUnlocks";

    engine::Event<> OnUnlocksChanged;  // anything unlocked, equipped or added to collect

    // ---- the unlock set ----
    // Adds the id and writes the unlocks file (nothing when it is unlocked already).
    void Unlock(const std::string& uid);
    bool IsUnlock(const std::string& uid) const;
    const std::vector<std::string>& Unlocks() const { return data_.Unlocks; }
    void UnlockDefaults();
    void InitUnlockConditionsHandler();
    void InitUnlockConditions_Overlords();
    void InitUnlockConditions_Artifacts() {}
    void InitUnlockConditions_ArtifactSlots() {}

    // ---- rewards to collect ----
    const std::vector<const SO_Item*>& GetLastUnlockList() const { return lastUnlockItemList_; }
    void ClearLastUnlockList();
    // One reward collected (opened on the reward screen): it waits no longer.
    void CollectReward(const SO_Item* item);
    bool HasRewardToCollect() const { return !lastUnlockItemList_.empty(); }
    // Gives every fame level's reward up to `fameLevel` not given yet: its artifacts unlocked and
    // its skulls paid, each shown as a reward to collect.
    void CheckLevelUnlocks(int fameLevel);

    // ---- overlords ----
    // The live conditions of an overlord (empty when it has none or they were not made).
    std::vector<UnlockCondition*> ConditionsOf(const std::string& uid) const;
    // Every condition of the overlord is met (true without conditions; false for conditions that
    // are not of the Locked category, which nothing can meet).
    bool ConditionsMet(const SO_Overlord& overlord) const;
    // The descriptions of the overlord's conditions, one a line.
    std::string ConditionText(const SO_Overlord& overlord) const;
    // Whether the player can buy the overlord now; the reason for the player when not.
    bool CanBuy(const SO_Overlord& overlord, std::string* why) const;
    // Charges the overlord's cost, unlocks it and saves both files; false (nothing changed) when
    // it cannot be bought.
    bool Buy(const SO_Overlord& overlord, std::string* why);
    // The item that stands for an overlord among the rewards (its name, picture and power).
    const SO_Item* OverlordItem(const std::string& uid) const;

    // ---- artifacts ----
    const Artifact* FindArtifact(const std::string& key) const;
    const std::vector<std::string>& equippedArtifacts() const { return data_.EquippedArtifacts; }
    bool IsEquipped(const std::string& key) const;
    EquipResult EquipArtifact(const std::string& key);
    bool UnequipArtifact(const std::string& key);
    // At every battle start: each equipped artifact switched on through the object factory, at
    // the necromancer's champion.
    void SpawnEquippedArtifacts();

    // ---- the unlocks file ----
    std::string UnlocksFilePath() const;
    void LoadUnlocks();
    bool SaveUnlocks();
    bool damagedFileKeptAside() const { return damagedFileKeptAside_; }
    void SetFileLayer(engine::io::FileLayer* layer) { fileLayer_ = layer; }
    static std::string Serialise(const UnlocksData& data);
    // False (the reason in *problem) when the text is not an unlocks file or a member is of the
    // wrong kind; `out` then holds nothing of it.
    static bool Deserialise(const std::string& text, UnlocksData& out, std::string* problem);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<UnlockManager>& t);

private:
    engine::io::FileLayer& files() const;
    bool ReadFile(const std::string& path, UnlocksData& out, std::string* problem) const;
    void UseLoaded(UnlocksData data);
    void MakeOverlordItems();
    void OnConditionProgress(const std::string& uid);
    // Keeps the overlord's condition progress for the file; true when it changed.
    bool RememberProgress(const std::string& uid);
    void AddReward(const SO_Item* item);
    const SO_Item* FindItem(const std::string& key) const;
    void Changed();

    UnlocksData data_;
    std::unordered_map<std::string, std::vector<engine::Ref<UnlockCondition>>> unlockConditionsHandler_;
    std::vector<const SO_Item*> lastUnlockItemList_;
    engine::Transient<std::vector<std::unique_ptr<SO_Item>>> overlordItems_;
    // The file was damaged: the next fame check gives back what the fame level earned without
    // showing it or paying its skulls a second time.
    bool restoreRewardsQuietly_ = false;
    bool damagedFileKeptAside_ = false;
    bool loaded_ = false;
    engine::io::FileLayer* fileLayer_ = nullptr;
};

}  // namespace game
