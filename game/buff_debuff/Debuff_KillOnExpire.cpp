/*
 * Makes the caster deal one very large True hit to the target when the effect ends, then spawns
 * KillVFX there.
 */
#include "game/buff_debuff/Debuff_KillOnExpire.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/DamageSourceScope.h"
#include "game/units/Unit.h"

namespace game {

namespace {
constexpr float kForcedKill = 99999.0f;
}

void Debuff_KillOnExpire::Describe(engine::TypeBuilder<Debuff_KillOnExpire>& t) {
    t.Base<BuffDebuff>().Field("KillVFX", &Debuff_KillOnExpire::KillVFX);
}

void Debuff_KillOnExpire::EndEffect() {
    Unit* t = target.get();
    Unit* by = caster.get();
    if (t == nullptr || by == nullptr || !t->IsUnitAlive() || !by->IsUnitAlive() || by->AttackStyle == nullptr) return;
    // Read before the hit, since a death may send the target to its pool.
    engine::Vector2 at = t->position2D();
    {
        // The inner block closes this scope before the visual effect is spawned.
        DamageSourceScope source(by, DamageSourceKind::Effect, *this);
        by->AttackStyle->DealDamage(t, kForcedKill, DamageTypes::True);
    }
    battle::SpawnVFX(KillVFX, at, 1.0f);
}

}  // namespace game
