/*
 * Turns a trigger contact into damage scaled from the attack of an owner that is supplied through
 * SetOwner. Until an owner with an attack is set, contacts have no effect.
 */
#include "game/abilities/CollisionDamage_ScaleByOwner.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/Unit.h"

namespace game {

void CollisionDamage_ScaleByOwner::Describe(engine::TypeBuilder<CollisionDamage_ScaleByOwner>& t) {
    t.Field("DamageModifier", &CollisionDamage_ScaleByOwner::DamageModifier).Range(0, 1000)
        .Field("DamageType", &CollisionDamage_ScaleByOwner::DamageType)
        .Field("ImpactVFX", &CollisionDamage_ScaleByOwner::ImpactVFX);
}

void CollisionDamage_ScaleByOwner::SetOwner(Unit* newOwner) { owner = newOwner; }

// The owner lasts for one enabled period; after enabling the object again, SetOwner must be called
// before contacts deal damage.
void CollisionDamage_ScaleByOwner::OnDisable() { owner = nullptr; }

void CollisionDamage_ScaleByOwner::OnTriggerEnter2D(engine::Collider2D* other) {
    Unit* by = owner.get();
    if (by == nullptr || by->AttackStyle == nullptr || other == nullptr) return;
    Unit* touched = other->gameObject()->GetComponent<Unit>();
    if (touched == nullptr) return;
    battle::SpawnVFX(ImpactVFX, touched->position2D(), 1.0f);
    // The owner's damage is read at the moment of contact, so later changes to it count: damage 20
    // with modifier 0.5 deals 10.
    finalDamage = by->AttackStyle->damage * DamageModifier;
    // Lives to the end of the method and so covers the DealDamage call below.
    DamageSourceScope source(by, DamageSourceKind::Ability, *this);
    by->AttackStyle->DealDamage(touched, finalDamage, DamageType);
}

}  // namespace game
