/*
 * Writes the offer settings straight into the mutation manager once, on activation. They are
 * assigned, not added, so a later power of this kind overrides an earlier one.
 */
#include "game/powers/PowerSystem_ModifyMutationStats.h"

#include "engine/content/TypeBuilder.h"
#include "game/mutation/MutationManager.h"

namespace game {

void PowerSystem_ModifyMutationStats::ActivatePower() {
    MutationManager* mm = MutationManager::Instance.get();
    if (mm == nullptr) return;
    if (MutationChoice > 0) mm->maxMutationChoice = MutationChoice;
    // Assigned in both cases, so a false here replaces a true set before; forbiddenLevel then
    // keeps the value it had.
    mm->forbiddenReplaceEvolution = ForbiddenReplaceEvolution;
    if (ForbiddenReplaceEvolution) mm->forbiddenLevel = ForbiddenLevel;
}

void PowerSystem_ModifyMutationStats::Describe(engine::TypeBuilder<PowerSystem_ModifyMutationStats>& t) {
    t.Base<PowerSystem>()
        .Field("MutationChoice", &PowerSystem_ModifyMutationStats::MutationChoice).Range(0, 10)
        .Field("ForbiddenReplaceEvolution", &PowerSystem_ModifyMutationStats::ForbiddenReplaceEvolution)
        .Field("ForbiddenLevel", &PowerSystem_ModifyMutationStats::ForbiddenLevel).Range(0, 1000);
}

}  // namespace game
