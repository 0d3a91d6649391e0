#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem.h"
#include "game/units/UnitTypes.h"

namespace game {

class SO_Unit;
class Unit;
class VFX;

// Every minion that spawns and qualifies (with UseValidMinionTags, sharing a tag with
// ValidMinionTags; without, sharing none with FilterMinionTags) may evolve at once: with a
// chance of the necromancer's level x ChancePerNecromancerLevel percent (at least 1 %) it is
// struck down and EvolvedMinion rises where it stood. The evolved unit spawns in turn, so its
// tags must keep it from qualifying.
class PowerSystem_ChanceToEvolveMinionOnSpawn : public PowerSystem {
public:
    int32_t ChancePerNecromancerLevel = 1;
    MinionTags FilterMinionTags = MinionTags::None;
    MinionTags ValidMinionTags = MinionTags::None;
    bool UseValidMinionTags = false;
    const SO_Unit* EvolvedMinion = nullptr;
    const VFX* EvolveVFX = nullptr;

    void ActivatePower() override;
    void OnMinionSpawned(Unit* newUnit);
    void EvolveMinion(Unit* targetMinion);
    void OnDestroy() override;
    // The chance in whole percent at a necromancer level.
    int Chance(int necromancerLevel) const;

    static void Describe(engine::TypeBuilder<PowerSystem_ChanceToEvolveMinionOnSpawn>& t);
};

}  // namespace game
