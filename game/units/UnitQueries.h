#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Vector2.h"

namespace engine {
class World;
}

namespace game {

class Unit;

// The units whose colliders overlap a circle on the given layers, in the order the physics
// query lists them (colliders without a unit left out), alive or not: a hit handed out to each
// in turn may take later ones off the field, so callers test each as they come to it.
std::vector<Unit*> UnitsInCircle(engine::World& world, engine::Vector2 center, float radius, engine::LayerMask layers);

}  // namespace game
