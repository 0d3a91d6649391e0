/*
 * Small stateless lookups shared by the powers: overlord and level read through Player, tag and
 * liveness tests, a circle query mapped to units, a random direction and a power's 2D position. A
 * missing player or unit gives null, 0 or false instead of a crash.
 */
#include "game/powers/PowerHelpers.h"

#include <cmath>
#include <numbers>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/necromancer/Player.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game::powers {

Unit* Overlord() {
    const Player* player = Player::Instance.get();
    return player != nullptr ? player->GetOverlord() : nullptr;
}

int NecromancerLevel() {
    const Player* player = Player::Instance.get();
    return player != nullptr ? player->level : 0;
}

bool SharesTag(const Unit* unit, MinionTags mask) {
    return unit != nullptr && unit->UnitData != nullptr && HasAnyTag(unit->UnitData->tag, mask);
}

std::vector<Unit*> CollidersInCircle(engine::World& world, engine::Vector2 center, float radius, engine::LayerMask layers) {
    std::vector<engine::Collider2D*> found = world.GetSystem<engine::Physics2D>().OverlapCircleAll(center, radius, layers);
    std::vector<Unit*> units;
    units.reserve(found.size());
    // One entry per collider, so a unit whose object carries two matching colliders is listed
    // twice.
    for (engine::Collider2D* c : found) units.push_back(c->gameObject()->GetComponent<Unit>());
    return units;
}

engine::Vector2 RandomDirection(engine::Random& random) {
    // Cosine and sine of one angle give a vector of length 1: an angle of pi/2 gives about (0, 1).
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {std::cos(angle), std::sin(angle)};
}

// A living unit whose object is inactive in the hierarchy is refused too.
bool Alive(const Unit* unit) { return unit != nullptr && unit->IsUnitAlive() && unit->gameObject()->activeInHierarchy(); }

engine::Vector2 PositionOf(const engine::Component& power) {
    const engine::Vector3 p = power.transform()->position();
    return {p.x, p.y};
}

}  // namespace game::powers
