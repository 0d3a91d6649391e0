#include "game/behaviors/TargetBehavior_Nearest.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "game/units/Unit.h"

namespace game {

using engine::Vector2;

namespace {
// Where a find stands: its unit, or the collider itself when it belongs to none.
engine::Vector2 UnitPos(const engine::Collider2D* c, const Unit* u) {
    return u != nullptr ? u->position2D() : c->worldCenter();
}
}  // namespace

Unit* TargetBehavior_Nearest::GetTarget(Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers) {
    const engine::Vector2 self = position2D();
    return Pick(Find(positionOverride, detectionRange, targetLayers), PickRule{false, INFINITY, true, true, true},
                [&](const engine::Collider2D* c, Unit* u) { return Vector2::Distance(self, UnitPos(c, u)); });
}

}  // namespace game
