/*
 * Collects the colliders in range through Find, then lets a single draw from the world's generator
 * decide which one's unit becomes the target.
 */
#include "game/behaviors/TargetBehavior_Random.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/units/Unit.h"

namespace game {

Unit* TargetBehavior_Random::GetTarget(engine::Vector2 positionOverride, float detectionRange,
                                       engine::LayerMask targetLayers) {
    std::vector<engine::Collider2D*> found = Find(positionOverride, detectionRange, targetLayers);
    if (found.empty()) return nullptr;
    // A lone hit is returned without a draw, so the world's generator moves on only when there is
    // a choice.
    if (found.size() == 1) return UnitOf(found.front());
    int index = world().random().Range(0, static_cast<int>(found.size()));
    return UnitOf(found[static_cast<size_t>(index)]);
}

void TargetBehavior_Random::Describe(engine::TypeBuilder<TargetBehavior_Random>& t) { t.Base<TargetBehavior>(); }

}  // namespace game
