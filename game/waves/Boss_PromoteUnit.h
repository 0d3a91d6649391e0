#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace game {

class SO_Unit;
class Unit;
class VFX;

// A boss that promotes its soldiers: now and then it replaces a random unit around itself with
// a PromotedUnit, the more often the more it is hurt (MaxInterval at full health down to
// MinInterval near death). It runs from the moment the boss appears, pinned or not.
class Boss_PromoteUnit : public engine::Behaviour {
public:
    float MinInterval = 1.0f;
    float MaxInterval = 60.0f;
    float SearchRadius = 10.0f;
    engine::LayerMask TargetLayers;
    const SO_Unit* PromotedUnit = nullptr;
    const VFX* VFX_Promote = nullptr;

    engine::Ref<Unit> owner;

    // Seconds to the next promotion at the owner's health now.
    float GetInterval() const;
    // Promotes one eligible unit in range (or nobody this time).
    void PromoteUnit();

    void Awake() override;
    // Started each time the boss is (re)spawned: pooled units are switched on again, not made.
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<Boss_PromoteUnit>& t);

private:
    engine::Routine StartTick();
};

}  // namespace game
