/*
 * Runs one circle query and heals the living units it returns.
 */
#include "game/abilities/AreaHeal.h"

#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void HealUnitsInCircle(engine::World& world, engine::Vector2 center, float radius, engine::LayerMask layers,
                       float amount, const VFX* impactVFX) {
    for (Unit* u : UnitsInCircle(world, center, radius, layers)) {
        if (!u->IsUnitAlive() || u->Health == nullptr) continue;
        // Health is compared before healing: a unit at 95 of 100 healed by 10 could be full
        // afterwards and would get no spark.
        if (u->Health->GetHP() < u->Health->GetMaxHP()) battle::SpawnVFX(impactVFX, u->position2D(), 1.0f);
        u->Health->Heal(amount);
    }
}

}  // namespace game
