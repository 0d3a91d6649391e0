#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "game/units/UnitTypes.h"

namespace game {

class SO_Unit;
class Unit;
class VFX;

// May split its unit when it is hit: every hit taken rolls CloneChance in 100 and, on success,
// CloneAmount units of CloneData appear around it (within 1.5 on each axis), at most
// MaxCloneTimes times in one life (counted afresh each time the unit is enabled).
class CloneSelf : public engine::Behaviour {
public:
    const SO_Unit* CloneData = nullptr;
    const VFX* CloneVFX = nullptr;
    int CloneAmount = 1;      // "# of clones to spawn when cloning"
    int MaxCloneTimes = 1;    // "# of times this unit can clone"
    float CloneChance = 1.0f;  // "roll between 1-100, 50 = 50%"

    Unit* owningUnit = nullptr;
    int cloneCount = 0;
    bool canClone = false;

    void Awake() override;
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<CloneSelf>& t);

private:
    void OnDamageTaken();
};

}  // namespace game
