/*
 * Raises an enemy's attack damage with the size of the player's horde. Awake subscribes to the
 * factory's spawn and death events for player units, each event moves minionCount by one, and
 * UpdateDamage then works the damage out again from that count. OnDestroy ends the subscriptions.
 */
#include "game/waves/Enemy_DamageScaleByMinionCount.h"

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/ObjectFactory.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void Enemy_DamageScaleByMinionCount::Describe(engine::TypeBuilder<Enemy_DamageScaleByMinionCount>& t) {
    t.Field("MinionCountThreshold", &Enemy_DamageScaleByMinionCount::MinionCountThreshold).Range(engine::ranges::kAmount)
        .Field("DamageBonusPerMinionPastThreshold", &Enemy_DamageScaleByMinionCount::DamageBonusPerMinionPastThreshold)
        .Range(engine::ranges::kAmount);
}

void Enemy_DamageScaleByMinionCount::Awake() {
    owner = GetComponent<Unit>();
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) {
        // The lambdas capture this, so they must not outlive the object. Registering them under
        // this as the key lets OnDestroy remove them without keeping ids.
        factory->OnUnitSpawned_Player.AddListener(this, [this](Unit* u) { IncreaseMinionCounter(u); });
        factory->OnUnitDeath_Player.AddListener(this, [this](Unit* u) { DecreaseMinionCounter(u); });
    }
}

void Enemy_DamageScaleByMinionCount::OnDestroy() {
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) {
        factory->OnUnitSpawned_Player.RemoveListeners(this);
        factory->OnUnitDeath_Player.RemoveListeners(this);
    }
}

void Enemy_DamageScaleByMinionCount::IncreaseMinionCounter(Unit*) {
    ++minionCount;
    UpdateDamage();
}

void Enemy_DamageScaleByMinionCount::DecreaseMinionCounter(Unit*) {
    --minionCount;
    UpdateDamage();
}

void Enemy_DamageScaleByMinionCount::UpdateDamage() {
    const Unit* self = owner.get();
    if (self == nullptr || self->AttackStyle == nullptr || self->UnitData == nullptr) return;
    const float count = static_cast<float>(minionCount);
    if (count < MinionCountThreshold) return;
    // Worked out from the unit data's base damage, not from the current value, so repeated updates
    // do not pile up: base 20, threshold 500, bonus 1 and 530 units give 20 + 30 * 1 = 50.
    self->AttackStyle->damage = self->UnitData->Damage + (count - MinionCountThreshold) * DamageBonusPerMinionPastThreshold;
}

}  // namespace game
