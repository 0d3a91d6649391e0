#pragma once

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem_ApplyBuffDebuffToMinions.h"
#include "game/units/UnitTypes.h"

namespace game {

// The same, for the minions its tags pick: with useFilterTag, those that share no tag with
// FilterMinionTags; without it, those that share one with ValidMinionTags.
class PowerSystem_ApplyBuffDebuffToMinionsWithTags : public PowerSystem_ApplyBuffDebuffToMinions {
public:
    bool useFilterTag = true;  // if false, ValidMinionTags picks
    MinionTags FilterMinionTags = MinionTags::None;
    MinionTags ValidMinionTags = MinionTags::None;

    void ApplyBuffDebuff(Unit* unit) override;

    static void Describe(engine::TypeBuilder<PowerSystem_ApplyBuffDebuffToMinionsWithTags>& t);
};

}  // namespace game
