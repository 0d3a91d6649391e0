#pragma once

#include "game/attack/AttackSystem.h"

namespace game {

// Melee and other direct hits: the attack lands on the target at once.
class AttackSystem_Instant : public AttackSystem {
public:
    void AttackLaunch(Unit* target) override;

    static void Describe(engine::TypeBuilder<AttackSystem_Instant>& t);
};

}  // namespace game
