#include "game/abilities/HealBlast.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"
#include "game/units/UnitQueries.h"

namespace game {

void HealBlast::Describe(engine::TypeBuilder<HealBlast>& t) {
    t.Field("LayersToHeal", &HealBlast::LayersToHeal)
        .Field("HealRadius", &HealBlast::HealRadius).Range(engine::ranges::kDistance)
        .Field("HealAmount", &HealBlast::HealAmount).Range(engine::ranges::kAmount)
        .Field("HealVFX", &HealBlast::HealVFX);
}

void HealBlast::OnEnable() { Blast(battle::PlayerMinionBonuses().area); }

void HealBlast::Blast(float runAreaBonus) {
    if (gameObject()->layer() == kPlayerLayer) bonusArea = runAreaBonus;
    const float radius = std::max(HealRadius * bonusArea, 0.1f);
    const engine::Vector3 p = transform()->position();
    for (Unit* u : UnitsInCircle(world(), {p.x, p.y}, radius, LayersToHeal)) {
        if (!u->IsUnitAlive() || u->Health == nullptr) continue;
        u->Health->Heal(HealAmount);
        battle::SpawnVFX(HealVFX, u->position2D(), 1.0f);
    }
}

}  // namespace game
