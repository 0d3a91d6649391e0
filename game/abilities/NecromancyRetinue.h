#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "game/units/UnitLife.h"

namespace game {

class SO_Unit;
class VFX;

// What the two retinue summoners share: a capped retinue of MinionToSummon kept around the unit,
// StartMinionAmount raised the moment the unit appears and one more every SummonInterval seconds
// of game time while fewer than MaxMinion live. Minions are counted off by their deaths; when the
// summoner leaves the field its retinue fights on, counted by nobody. Necromancy raises only
// while the game runs smoothly, Necromancy_v2 whatever the frame rate.
class NecromancyRetinue : public engine::Behaviour {
public:
    const SO_Unit* MinionToSummon = nullptr;
    int MaxMinion = 6;
    int StartMinionAmount = 0;  // lowered to MaxMinion when created
    float SummonInterval = 1.0f;
    float SpawnRadiusOffset = 0.0f;  // half-size of the square around the owner minions appear in
    const VFX* SummonVFX = nullptr;

    int minionCount = 0;
    // Each held to the life it was raised in: a minion's pooled object spawned again for someone
    // else is no longer this retinue's.
    std::vector<UnitLife> myMinions;

    // Raises `amount` minions unless the retinue is full already (tested once, before them all).
    void RaiseMinion(int amount);
    void DecreaseMinionCount(Unit* dyingUnit);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<NecromancyRetinue>& t);

protected:
    // Whether a raise may happen now.
    virtual bool CanRaiseNow() const = 0;

private:
    engine::Routine SummonTick();
    engine::Vector2 SpawnPoint() const;

    Unit* owner_ = nullptr;
};

}  // namespace game
