#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector2.h"

namespace game {

class Unit;
class VFX;

// Each attack slams the ground at the target, then SlamCount − 1 more times further along the line
// from the unit through the target, SubsequentSlamDelay seconds apart, each slam as wide as the
// unit's attack area and the next one two radii on, so the slams touch edge to edge. Every slam
// hits whatever stands in it with the unit's attack damage. A new attack starts the line over
// from its own target.
class LineSlam : public engine::Behaviour {
public:
    int SlamCount = 1;
    float SubsequentSlamDelay = 0.1f;
    const VFX* SlamVFX = nullptr;

    Unit* owner = nullptr;
    engine::LayerMask targetLayers;
    float finalDamage = 1.0f;
    int currSlamCount = 0;
    float finalSlamRadius = 0.0f;
    engine::Vector2 slamPosition;
    engine::Vector2 slamDirection;
    float vfxScale = 1.0f;

    void AttackInitialized();
    void AttackLaunch(Unit* target);

    void Awake() override;

    static void Describe(engine::TypeBuilder<LineSlam>& t);

private:
    engine::Routine Slams();
    void Slam();
};

}  // namespace game
