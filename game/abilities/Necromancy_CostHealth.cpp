/*
 * Hooks the unit's attack launch in Awake and turns each launch into a summon paid for in health.
 * OnOwnerAttack checks that the price can be met, RaiseMinion then does the spawning, and the
 * damage comes last. Apart from the owner pointer, nothing is remembered from one attack to the
 * next.
 */
#include "game/abilities/Necromancy_CostHealth.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/RaisedByScope.h"
#include "game/factory/VFX.h"
#include "game/flow/GameConstants.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void Necromancy_CostHealth::Describe(engine::TypeBuilder<Necromancy_CostHealth>& t) {
    t.Field("MinionToSummon", &Necromancy_CostHealth::MinionToSummon).Required()
        .Field("HealthCostPerSummon", &Necromancy_CostHealth::HealthCostPerSummon).Range(engine::ranges::kAmount)
        .Field("SpawnRadiusOffset", &Necromancy_CostHealth::SpawnRadiusOffset).Range(engine::ranges::kDistance)
        .Field("SummonVFX", &Necromancy_CostHealth::SummonVFX);
}

void Necromancy_CostHealth::Awake() {
    owner = GetComponent<Unit>();
    if (auto* attack = GetComponent<AttackSystem>()) {
        attack->OnAttackLaunch.AddListener(this, [this](Unit* target) { OnOwnerAttack(target); });
    }
}

void Necromancy_CostHealth::OnOwnerAttack(Unit*) {
    if (owner == nullptr || owner->Health == nullptr) return;
    if (!GameConstants::PerformanceCheck_CanSummon(world())) return;
    // Health equal to the price is enough: at 10 HP with a cost of 10 the minion is raised and the
    // last 10 HP are paid.
    if (owner->Health->GetHP() < HealthCostPerSummon) return;
    RaiseMinion();
    // Comes after the raise because this hit can kill the owner, whose position RaiseMinion reads.
    owner->Health->Damage(nullptr, HealthCostPerSummon, DamageTypes::True);
}

void Necromancy_CostHealth::RaiseMinion() {
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr || MinionToSummon == nullptr || owner == nullptr) return;
    engine::Random& random = world().random();
    const engine::Vector3 p = owner->transform()->position();
    // Each axis has its own roll, so minions land in a square: an offset of 2 around x = 5 gives x
    // from 3 to 7.
    const float x = random.Range(-SpawnRadiusOffset, SpawnRadiusOffset);
    const float y = random.Range(-SpawnRadiusOffset, SpawnRadiusOffset);
    const engine::Vector2 at{p.x + x, p.y + y};
    // Must still be in scope when SpawnUnit runs, so keep it a named local declared before that
    // call.
    RaisedByScope raising(owner);
    factory->SpawnUnit(MinionToSummon, at, Prefixes::None);
    battle::SpawnVFX(SummonVFX, at, 1.0f);
}

}  // namespace game
