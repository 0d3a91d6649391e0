#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/abilities/I_Generic.h"
#include "game/units/UnitTypes.h"

namespace game {

class Unit;
class VFX;

// On an object a unit spawns (an orbiting bone): every unit whose collider starts touching the
// object's trigger takes the owner's attack damage × DamageModifier, dealt by the owner. Which
// units can be touched is the object's layer's business.
class CollisionDamage_ScaleByOwner : public engine::Behaviour, public I_Generic {
public:
    float DamageModifier = 1.0f;
    DamageTypes DamageType = DamageTypes::Normal;
    const VFX* ImpactVFX = nullptr;

    engine::Ref<Unit> owner;  // set through SetOwner; cleared when the object is pooled
    float finalDamage = 0.0f;

    void SetOwner(Unit* newOwner) override;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<CollisionDamage_ScaleByOwner>& t);
};

}  // namespace game
