#pragma once

#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace game {

enum class MutationRarity : int32_t;

// Numbers shared by several parts of the game (stat floors and caps, progression thresholds,
// the offering price) and a few small helpers.
struct GameConstants {
    static constexpr float minHealth = 1.0f;
    static constexpr int minLife = 1;
    static constexpr float minDamage = 1.0f;
    static constexpr float minASPD = 0.01f;
    static constexpr float maxASPD = 10.0f;
    static constexpr float minRange = 1.25f;
    static constexpr float maxCrit = 1.0f;
    static constexpr float minArea = 0.1f;
    static constexpr float maxEvolutionChance = 1.0f;
    static constexpr float minEssence = 1.0f;
    static constexpr float minSize = 0.8f;
    static constexpr float minSummonTime = 1.0f;
    static constexpr int minSummonAmount = 1;
    static constexpr float fpsThreshold_NotOk = 12.0f;
    static constexpr float fpsThreshold_Ok = 20.0f;
    static constexpr int offeringRenownLevelReq = 4;
    static constexpr int maxMinionUpgradeLevel = 3;
    static constexpr int offeringCost = 1000;
    static constexpr int crisisWantedLevelReq = 12;
    static constexpr float skullBonusPerCrisisLevel = 0.1f;
    static constexpr int maximumSkull = 999'999'999;

    // "Large" from 1.6, "Medium" from 1.1, otherwise "Small".
    static std::string GetCircleSizeDescription(float circleSize);
    // The opening colour tag for a mutation rarity's text (no closing tag).
    static std::string GetMutationRarityColor(MutationRarity rarity);
    // 0 below necromancer level 10, 0.01 from level 10 on.
    static float GetMinEvolutionChance();  // of Player.Instance's level
    static float GetMinEvolutionChance(int necromancerLevel);
    // True while the current frame rate (1 / scaled frame duration, no averaging) is above 12.
    // A time scale of 0 counts as an infinite rate.
    static bool PerformanceCheck_CanSummon(const engine::World& world);
    static bool PerformanceCheck_CanSummon(float scaledFrameSeconds);
};

}  // namespace game
