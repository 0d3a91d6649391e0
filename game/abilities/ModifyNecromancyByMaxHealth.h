#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

class Necromancy;
class Unit;

// Beside a Necromancy: sizes its retinue by the unit's maximum health each time the unit is set up
// for a new life, MaxMinionIncreaseAmount minions for every HealthThreshold of health and at least
// one, so a summoner made sturdier by health mutations keeps a larger retinue.
class ModifyNecromancyByMaxHealth : public engine::Behaviour {
public:
    int MaxMinionIncreaseAmount = 1;  // "Increases max minion count by this amount for every health threshold"
    float HealthThreshold = 10.0f;
    Unit* owningUnit = nullptr;
    Necromancy* necromancy = nullptr;

    void ModifyNecromancy();

    void Awake() override;

    static void Describe(engine::TypeBuilder<ModifyNecromancyByMaxHealth>& t);
};

}  // namespace game
