#pragma once

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Vector2.h"
#include "game/units/UnitTypes.h"

namespace engine {
class Component;
class Random;
class World;
}  // namespace engine

namespace game {

class Unit;

// What the power kinds share: the necromancer's overlord (the attacker and caster of every
// power), the necromancer's level, the units a physics query finds, a random direction.
namespace powers {

// The necromancer's overlord in this battle (null without one).
Unit* Overlord();
// The necromancer's level (0 without a necromancer).
int NecromancerLevel();
// True when a unit's type shares a tag with the mask (a unit without data shares none).
bool SharesTag(const Unit* unit, MinionTags mask);
// For each collider the circle query finds on the layers, in the physics order: its unit, or
// null for a collider without one (callers skip those, so that they still use up a place).
std::vector<Unit*> CollidersInCircle(engine::World& world, engine::Vector2 center, float radius, engine::LayerMask layers);
// A direction drawn uniformly around the circle.
engine::Vector2 RandomDirection(engine::Random& random);
// A unit that can be acted on: it exists and is alive.
bool Alive(const Unit* unit);
// Where a power stands (its object's position).
engine::Vector2 PositionOf(const engine::Component& power);

}  // namespace powers
}  // namespace game
