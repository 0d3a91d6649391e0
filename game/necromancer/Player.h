#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class SO_Overlord;

// The necromancer: the player's battle state and the progression counters kept between
// battles (renown, wanted level, crisis levels, skulls, offering upgrades), which the save
// file stores.
class Player : public engine::Behaviour {
public:
    inline static engine::Ref<Player> Instance;

    // ---- battle state ----
    int level = 1;                               // the necromancer's level in the running battle
    const SO_Overlord* overlordData = nullptr;  // the overlord chosen for the next battle

    // ---- progression counters ----
    int FameLevel = 0;
    int FameCurrXP = 0;
    int WantedLevel = 0;
    int Skulls = 0;
    int CrisisLevel = 0;
    int CrisisLevelDefeated = 0;
    bool EndgameUnlockPanelShown = false;
    // Offering upgrade level per minion type key, in the order the keys were first bought
    // (the save file lists them in this order). Absent means 0.
    std::vector<std::pair<std::string, int>> MinionUpgrades;
    float bonusSkullsMod = 0.0f;

    // Set at every battle start from the playable necromancers and the wave manager's battles.
    int maxFameLevel() const { return maxFameLevel_; }
    int maxWantedLevel() const { return maxWantedLevel_; }
    void SetMaxFameLevel(int value) { maxFameLevel_ = value < 0 ? 0 : value; }
    void SetMaxWantedLevel(int value) { maxWantedLevel_ = value < 0 ? 0 : value; }
    // The number of elite waves of the wave manager: the crisis level's cap.
    int eliteWaveCount() const { return eliteWaveCount_; }
    void SetEliteWaveCount(int value) { eliteWaveCount_ = value < 0 ? 0 : value; }

    // Fame.
    void IncreaseFameXP(int amount);
    static int GetFameXPToNextLevel(int fameLevel);
    int GetActualFameLevel() const { return FameLevel; }
    int GetActualMaxFameLevel() const { return maxFameLevel_; }

    // Wanted level.
    void IncreaseWantedLevel();
    int GetActualWantedLevel() const { return WantedLevel; }

    // Crisis level.
    void IncreaseCrisisLevel();
    void DecreaseCrisisLevel();
    void IncreaseCrisisLevelDefeated();
    float GetSkullBonusModifier() const;

    // Skulls and offerings.
    void AddSkulls(int amount);
    int GetOfferingCost() const;
    void Offering_UpgradeMinion(const std::string& key, int cost);
    int GetOfferingRefundAmount() const;
    void ResetOfferings();
    // The offering level bought for a minion type key (0 when none).
    int GetMinionUpgradeLevel(const std::string& key) const;
    void SetMinionUpgradeLevel(const std::string& key, int level);

    // Resets the battle state for a new battle (called at battle start).
    void InitPlayerStats();

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Player>&) {}

private:
    int TotalUpgradeLevels() const;

    int maxFameLevel_ = 0;
    int maxWantedLevel_ = 0;
    int eliteWaveCount_ = 0;
};

}  // namespace game
