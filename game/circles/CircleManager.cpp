/*
 * Holds the bonuses that apply to circles, and the heights of two board boundaries. Each Add
 * method appends to its own list and refreshes the matching total through AddBonus;
 * ResetCircleManager clears the lists and puts the totals back to their bases. A list and its
 * total must change together, or the total is wrong until the next bonus.
 */
#include "game/circles/CircleManager.h"

#include <numeric>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/flow/Singleton.h"

namespace game {

namespace {

// Appends a non-zero bonus and returns the sum of the whole list.
float AddBonus(std::vector<float>& list, float bonus, float current, float base) {
    // A zero bonus leaves the list alone; a negative one is stored and lowers the total.
    if (bonus == 0.0f) return current;
    list.push_back(bonus);
    // Summed afresh from the base: base 1 with bonuses 0.1 and 0.25 gives 1.35.
    return base + std::accumulate(list.begin(), list.end(), 0.0f);
}

}  // namespace

void CircleManager::Awake() { RegisterSingleton(this, Instance); }
void CircleManager::OnDestroy() { ClearSingleton(this, Instance); }

void CircleManager::ResetCircleManager() {
    bonusEvolutionChanceList.clear();
    bonusSummonTimeList.clear();
    bonusSizeList.clear();
    bonusEssenceList.clear();
    bonusSummonAmountList.clear();
    // These values must match the bases the Add methods pass, 0 here and 1 for the others;
    // otherwise the first bonus after a reset would make the total jump.
    bonusEvolutionChance_ = 0.0f;
    bonusSummonTime_ = 1.0f;
    bonusSize_ = 1.0f;
    bonusEssence_ = 1.0f;
    bonusSummonAmount_ = 1.0f;
}

void CircleManager::AddEvolutionChance(float bonus) {
    bonusEvolutionChance_ = AddBonus(bonusEvolutionChanceList, bonus, bonusEvolutionChance_, 0.0f);
}
void CircleManager::AddSummonTime(float bonus) {
    bonusSummonTime_ = AddBonus(bonusSummonTimeList, bonus, bonusSummonTime_, 1.0f);
}
void CircleManager::AddSize(float bonus) { bonusSize_ = AddBonus(bonusSizeList, bonus, bonusSize_, 1.0f); }
void CircleManager::AddEssence(float bonus) { bonusEssence_ = AddBonus(bonusEssenceList, bonus, bonusEssence_, 1.0f); }
void CircleManager::AddSummonAmount(float bonus) {
    bonusSummonAmount_ = AddBonus(bonusSummonAmountList, bonus, bonusSummonAmount_, 1.0f);
}

// The caller's fallback is returned when no boundary transform is set.
float CircleManager::GraveyardTopY(float fallback) const {
    const engine::Transform* t = GraveyardTopBoundary.get();
    return t != nullptr ? t->position().y : fallback;
}

float CircleManager::SellTopY(float fallback) const {
    const engine::Transform* t = SellTopBoundary.get();
    return t != nullptr ? t->position().y : fallback;
}

void CircleManager::Describe(engine::TypeBuilder<CircleManager>& t) {
    t.Field("GraveyardTopBoundary", &CircleManager::GraveyardTopBoundary)
        .Field("SellTopBoundary", &CircleManager::SellTopBoundary);
}

}  // namespace game
