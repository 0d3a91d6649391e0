/*
 * Adds five configured values to the circle manager's bonuses once, on activation. The power holds
 * no subscription and has no OnDestroy of its own, so destroying it does not subtract them again.
 */
#include "game/powers/PowerSystem_ModifyCircleStats.h"

#include "engine/content/TypeBuilder.h"
#include "game/circles/CircleManager.h"

namespace game {

void PowerSystem_ModifyCircleStats::ActivatePower() {
    CircleManager* cm = CircleManager::Instance.get();
    // With no circle manager at this moment the bonuses are skipped for good, as activation is not
    // retried here.
    if (cm == nullptr) return;
    cm->AddEvolutionChance(CircleEvolutionChance);
    cm->AddSummonTime(CircleSummonTime);
    cm->AddSize(CircleSize);
    cm->AddEssence(CircleEssence);
    cm->AddSummonAmount(CircleSummonAmount);
}

void PowerSystem_ModifyCircleStats::Describe(engine::TypeBuilder<PowerSystem_ModifyCircleStats>& t) {
    // Limit for the four fields other than the evolution chance, which stays within -1 to 1.
    // Negative values are allowed, so a power can also lower a bonus.
    constexpr double kShare = 10.0;
    t.Base<PowerSystem>()
        .Field("CircleEvolutionChance", &PowerSystem_ModifyCircleStats::CircleEvolutionChance).Range(-1, 1)
        .Field("CircleSummonTime", &PowerSystem_ModifyCircleStats::CircleSummonTime).Range(-kShare, kShare)
        .Field("CircleSize", &PowerSystem_ModifyCircleStats::CircleSize).Range(-kShare, kShare)
        .Field("CircleEssence", &PowerSystem_ModifyCircleStats::CircleEssence).Range(-kShare, kShare)
        .Field("CircleSummonAmount", &PowerSystem_ModifyCircleStats::CircleSummonAmount).Range(-kShare, kShare);
}

}  // namespace game
