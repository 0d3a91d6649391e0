#include "game/attack/AttackSystem_InstantAOE.h"

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void AttackSystem_InstantAOE::Describe(engine::TypeBuilder<AttackSystem_InstantAOE>& t) {
    t.Base<AttackSystem>()
        .Field("DamageRadius", &AttackSystem_InstantAOE::DamageRadius).Range(engine::ranges::kDistance)
        .Field("BlastVFX", &AttackSystem_InstantAOE::BlastVFX);
}

float AttackSystem_InstantAOE::EffectiveRadius() const {
    return attackArea > 0.0f ? DamageRadius * attackArea : DamageRadius;
}

void AttackSystem_InstantAOE::AttackLaunch(Unit* target) {
    if (target == nullptr || owner == nullptr) return;
    const engine::Vector2 at = target->position2D();
    // Hits go out one by one, and a hit can take units off the field: each is tested in turn.
    for (Unit* u : UnitsInCircle(world(), at, EffectiveRadius(), owner->TargetLayers)) {
        if (u->IsUnitAlive()) DealDamage(u, damage, damageType);
    }
    battle::SpawnVFX(BlastVFX, at, EffectiveRadius());
}

}  // namespace game
