#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace game {

class Unit;
class VFX;

// Slips away when hit: the unit jumps by TeleportVector (kept inside the play area), at most once
// per Cooldown seconds, with TeleportVFX where it left and where it lands.
class TeleportBackwards : public engine::Behaviour {
public:
    float Cooldown = 1.0f;
    engine::Vector2 TeleportVector;  // "Distance and direction of the teleport from current position"
    const VFX* TeleportVFX = nullptr;

    Unit* owningUnit = nullptr;
    bool isCooldown = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<TeleportBackwards>& t);

private:
    void OnDamageTaken();
    engine::Routine CooldownRoutine();
    engine::RoutineHandle cooldown_;
};

}  // namespace game
