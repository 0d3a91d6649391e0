#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"
#include "game/units/UnitTypes.h"

namespace game {

class Unit;

// Every player-side unit that spawns sharing a tag with MinionTagsThatHeal heals the overlord
// by HealAmount.
class PowerSystem_NecromancerHealOnMinionTypeSpawn : public PowerSystem {
public:
    float HealAmount = 1.0f;
    MinionTags MinionTagsThatHeal = MinionTags::None;

    void ActivatePower() override;
    void OnMinionSpawn(Unit* u);
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PowerSystem_NecromancerHealOnMinionTypeSpawn>& t);
};

}  // namespace game
