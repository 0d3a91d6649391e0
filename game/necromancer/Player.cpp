#include "game/necromancer/Player.h"

#include <algorithm>
#include <cstdint>

#include "game/flow/GameConstants.h"
#include "game/flow/Singleton.h"

namespace game {

namespace {
int ClampSkulls(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, GameConstants::maximumSkull));
}
}  // namespace

void Player::Awake() { RegisterSingleton(this, Instance); }
void Player::OnDestroy() { ClearSingleton(this, Instance); }

void Player::InitPlayerStats() { bonusSkullsMod = 0.0f; }

// ---- fame ---------------------------------------------------------------------------------

int Player::GetFameXPToNextLevel(int fameLevel) {
    switch (fameLevel) {
        case 0: return 25;
        case 1: return 50;
        case 2: return 100;
        default: return fameLevel / 3 * 500 + 200;
    }
}

void Player::IncreaseFameXP(int amount) {
    int level = FameLevel;
    while (level < maxFameLevel_) {
        FameCurrXP += amount;
        int required = GetFameXPToNextLevel(level);
        if (FameCurrXP < required) return;
        amount = FameCurrXP - required;
        FameCurrXP = 0;
        FameLevel = level + 1;
        level += 1;
        if (amount <= 0) return;
    }
}

// ---- wanted and crisis levels ---------------------------------------------------------------

void Player::IncreaseWantedLevel() {
    if (WantedLevel < maxWantedLevel_) WantedLevel += 1;
}

void Player::IncreaseCrisisLevel() {
    CrisisLevel = std::min(CrisisLevel + 1, std::min(CrisisLevelDefeated + 1, eliteWaveCount_));
}

void Player::DecreaseCrisisLevel() { CrisisLevel = std::max(CrisisLevel - 1, 0); }

void Player::IncreaseCrisisLevelDefeated() { CrisisLevelDefeated = std::max(CrisisLevelDefeated, CrisisLevel); }

float Player::GetSkullBonusModifier() const {
    if (CrisisLevel <= 10) return static_cast<float>(std::max(CrisisLevel, 0)) * GameConstants::skullBonusPerCrisisLevel;
    if (CrisisLevel <= 14) return static_cast<float>(CrisisLevel - 9);
    return 10.0f;
}

// ---- skulls and offerings ---------------------------------------------------------------------

void Player::AddSkulls(int amount) { Skulls = ClampSkulls(int64_t{Skulls} + amount); }

int Player::TotalUpgradeLevels() const {
    int64_t total = 0;
    for (const auto& [key, level] : MinionUpgrades) total += level;
    return static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

int Player::GetOfferingCost() const {
    int64_t t = TotalUpgradeLevels();
    return static_cast<int>(std::min<int64_t>(int64_t{GameConstants::offeringCost} * (t + 1), INT32_MAX));
}

int Player::GetOfferingRefundAmount() const {
    int64_t t = TotalUpgradeLevels();
    return static_cast<int>(std::min<int64_t>(int64_t{GameConstants::offeringCost} * t * (t + 1) / 2, INT32_MAX));
}

void Player::Offering_UpgradeMinion(const std::string& key, int cost) {
    // The page checks the price; the balance still never leaves its range.
    Skulls = ClampSkulls(int64_t{Skulls} - cost);
    SetMinionUpgradeLevel(key, GetMinionUpgradeLevel(key) + 1);
}

void Player::ResetOfferings() {
    Skulls = ClampSkulls(int64_t{Skulls} + GetOfferingRefundAmount());
    MinionUpgrades.clear();
}

int Player::GetMinionUpgradeLevel(const std::string& key) const {
    for (const auto& [k, level] : MinionUpgrades) {
        if (k == key) return level;
    }
    return 0;
}

void Player::SetMinionUpgradeLevel(const std::string& key, int level) {
    for (auto& [k, l] : MinionUpgrades) {
        if (k == key) {
            l = level;
            return;
        }
    }
    MinionUpgrades.emplace_back(key, level);
}

}  // namespace game
