#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

class CustomActionSystem;
class Unit;

// Every CastInterval seconds (at least 0.1), fires ActionObject at a random point of the square
// of half-size SpawnRadius (at least 0.1; × the run's area bonus with RadiusScaleWithMutation)
// around its object, for the unit on the object, or for the owner of the projectile it rides on.
// A reviving owner casts nothing unless CastDuringRevive.
class IntervalCast : public engine::Behaviour {
public:
    float CastInterval = 1.0f;
    float SpawnRadius = 1.0f;
    bool RadiusScaleWithMutation = false;
    bool CastDuringRevive = false;
    const CustomActionSystem* ActionObject = nullptr;

    Unit* owningUnit = nullptr;
    std::string key;

    // One cast, with the run's area bonus given (the game passes the mutations' bonus).
    void Cast(float areaBonus);

    void Awake() override;
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<IntervalCast>& t);

private:
    engine::Routine Casts();
};

}  // namespace game
