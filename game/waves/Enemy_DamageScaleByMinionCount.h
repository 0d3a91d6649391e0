#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Unit;

// An enemy that grows stronger against a big horde: it counts the player's units that spawn
// and die from the moment it is made, and past MinionCountThreshold its attack damage is its
// base damage plus DamageBonusPerMinionPastThreshold for every unit beyond the threshold.
class Enemy_DamageScaleByMinionCount : public engine::Behaviour {
public:
    float MinionCountThreshold = 500.0f;
    float DamageBonusPerMinionPastThreshold = 1.0f;

    int minionCount = 0;
    engine::Ref<Unit> owner;

    void IncreaseMinionCounter(Unit* u);
    void DecreaseMinionCounter(Unit* u);
    void UpdateDamage();

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Enemy_DamageScaleByMinionCount>& t);
};

}  // namespace game
