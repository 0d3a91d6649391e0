/*
 * Gives one burst of healing per enabling: OnEnable passes the run's area bonus to Blast, which
 * works out the radius and leaves the healing to HealUnitsInCircle.
 */
#include "game/abilities/HealBlast.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/abilities/AreaHeal.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"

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
    // The floor applies after the bonus: a HealRadius of 2 with a bonus of 1.5 gives 3, while the
    // default HealRadius of 0 still gives 0.1.
    const float radius = std::max(HealRadius * bonusArea, 0.1f);
    const engine::Vector3 p = transform()->position();
    HealUnitsInCircle(world(), {p.x, p.y}, radius, LayersToHeal, HealAmount, HealVFX);
}

}  // namespace game
