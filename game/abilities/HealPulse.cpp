/*
 * Heals around its object again and again while the object is active. Enabling starts a coroutine
 * that waits, reads the current area bonus and runs a pulse; the first healing therefore comes one
 * full interval after enabling.
 */
#include "game/abilities/HealPulse.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/abilities/AreaHeal.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"

namespace game {

void HealPulse::Describe(engine::TypeBuilder<HealPulse>& t) {
    t.Field("HealAmount", &HealPulse::HealAmount).Range(engine::ranges::kAmount)
        .Field("HealRadius", &HealPulse::HealRadius).Range(engine::ranges::kDistance)
        .Field("HealInterval", &HealPulse::HealInterval).Range(0.02, engine::ranges::kSeconds.max)
        .Field("TargetLayers", &HealPulse::TargetLayers)
        .Field("VFX_HealPulse", &HealPulse::VFX_HealPulse)
        .Field("VFX_HealImpact", &HealPulse::VFX_HealImpact);
}

void HealPulse::OnEnable() { StartRoutine(Pulses()); }

engine::Routine HealPulse::Pulses() {
    while (gameObject()->activeInHierarchy()) {
        co_await engine::WaitForSeconds(HealInterval);
        Pulse(battle::PlayerMinionBonuses().area);
    }
}

void HealPulse::Pulse(float areaBonus) {
    // The floor applies after the bonus: 0.5 with a bonus of 1.5 gives 0.75 and is raised to 1,
    // while 2 gives 3. Effect and healing share this value, so what is drawn matches what is
    // healed.
    const float radius = std::max(areaBonus * HealRadius, 1.0f);
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 at{p.x, p.y};
    battle::SpawnVFX(VFX_HealPulse, at, radius);
    HealUnitsInCircle(world(), at, radius, TargetLayers, HealAmount, VFX_HealImpact);
}

}  // namespace game
