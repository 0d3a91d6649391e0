#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"

namespace game {

class BuffDebuff;
class Unit;

// Every minion that spawns (not the overlord or another PlayerCharacter, not a dead one, not one
// without a buff handler) gets each of BuffDebuffs, in order, cast by the overlord.
class PowerSystem_ApplyBuffDebuffToMinions : public PowerSystem {
public:
    std::vector<const BuffDebuff*> BuffDebuffs;

    void ActivatePower() override;
    // The spawn listener.
    virtual void ApplyBuffDebuff(Unit* unit);
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PowerSystem_ApplyBuffDebuffToMinions>& t);
};

}  // namespace game
