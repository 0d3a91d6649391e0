#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Vector2.h"

namespace engine {
class World;
}

namespace game {

class VFX;

// What the heal pulses and bursts share: every living unit on `layers` whose collider overlaps
// the circle is healed by `amount`, and `impactVFX` shows on each that was hurt. A unit already
// at full health is healed too (its heal listeners hear of it) but gets no spark: a spark tells
// the player that health came back, and a crowd of whole units sparkling at every pulse of
// every healer around would say nothing and cost the battle thousands of effects.
void HealUnitsInCircle(engine::World& world, engine::Vector2 center, float radius, engine::LayerMask layers,
                       float amount, const VFX* impactVFX);

}  // namespace game
