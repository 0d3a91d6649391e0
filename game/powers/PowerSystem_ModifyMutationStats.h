#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

// Changes the level-up offers for the whole battle: MutationChoice cards instead of three (0
// keeps three), and, when ForbiddenReplaceEvolution is set, forbidden minions instead of the
// evolutions at the evolution levels and from ForbiddenLevel on (ForbiddenLevel is read only
// then).
class PowerSystem_ModifyMutationStats : public PowerSystem {
public:
    int32_t MutationChoice = 0;
    bool ForbiddenReplaceEvolution = false;
    int32_t ForbiddenLevel = 0;

    void ActivatePower() override;

    static void Describe(engine::TypeBuilder<PowerSystem_ModifyMutationStats>& t);
};

}  // namespace game
