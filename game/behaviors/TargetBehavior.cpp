/*
 * Supplies what the targeting strategies share: a circle search for colliders, and the steps from
 * a collider to its unit and position. The short GetTarget passes this behaviour's own position to
 * the virtual longer one, which the strategies override.
 */
#include "game/behaviors/TargetBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/units/Unit.h"

namespace game {

Unit* TargetBehavior::GetTarget(float detectionRange, engine::LayerMask targetLayers) {
    return GetTarget(position2D(), detectionRange, targetLayers);
}

Unit* TargetBehavior::GetTarget(engine::Vector2, float, engine::LayerMask) { return nullptr; }

std::vector<engine::Collider2D*> TargetBehavior::Find(engine::Vector2 center, float radius,
                                                      engine::LayerMask layers) const {
    // Without a world there is no physics to ask; the empty list makes Pick return null.
    if (!hasWorld()) return {};
    return world().GetSystem<engine::Physics2D>().OverlapCircleAll(center, radius, layers);
}

engine::Vector2 TargetBehavior::position2D() const {
    engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

// The collider is read only when there is no unit.
engine::Vector2 TargetBehavior::PositionOf(const engine::Collider2D* c, const Unit* u) {
    return u != nullptr ? u->position2D() : c->worldCenter();
}

Unit* TargetBehavior::UnitOf(const engine::Collider2D* c) {
    if (c == nullptr || !engine::IsAlive(c)) return nullptr;
    return c->gameObject()->GetComponent<Unit>();
}

bool TargetBehavior::IsAliveUnit(const Unit* u) { return u != nullptr && u->IsUnitAlive(); }

}  // namespace game
