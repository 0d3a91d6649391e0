#include "game/attack/AttackSystem_InstantAOE.h"

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/units/Unit.h"

namespace game {

float AttackSystem_InstantAOE::EffectiveRadius() const {
    return attackArea > 0.0f ? DamageRadius * attackArea : DamageRadius;
}

void AttackSystem_InstantAOE::AttackLaunch(Unit* target) {
    if (target == nullptr || owner == nullptr) return;
    std::vector<engine::Collider2D*> found = world().GetSystem<engine::Physics2D>().OverlapCircleAll(
        target->position2D(), EffectiveRadius(), owner->TargetLayers);
    // Hits go out one by one, and a hit can switch units off: resolve each find as it comes.
    std::vector<engine::Ref<Unit>> victims;
    victims.reserve(found.size());
    for (engine::Collider2D* c : found) {
        Unit* u = c->gameObject()->GetComponent<Unit>();
        if (u != nullptr && u->IsUnitAlive()) victims.emplace_back(u);
    }
    for (const engine::Ref<Unit>& v : victims) {
        if (Unit* u = v.get(); u != nullptr && u->IsUnitAlive()) DealDamage(u, damage, damageType);
    }
}

void AttackSystem_InstantAOE::Describe(engine::TypeBuilder<AttackSystem_InstantAOE>& t) {
    t.Base<AttackSystem>().Field("DamageRadius", &AttackSystem_InstantAOE::DamageRadius).Range(engine::ranges::kDistance);
}

}  // namespace game
