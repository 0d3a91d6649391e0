/*
 * Turns a physics circle query into a list of units by looking up the Unit on each collider's
 * object.
 */
#include "game/units/UnitQueries.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/units/Unit.h"

namespace game {

std::vector<Unit*> UnitsInCircle(engine::World& world, engine::Vector2 center, float radius, engine::LayerMask layers) {
    std::vector<engine::Collider2D*> found = world.GetSystem<engine::Physics2D>().OverlapCircleAll(center, radius, layers);
    std::vector<Unit*> units;
    units.reserve(found.size());
    for (engine::Collider2D* c : found) {
        // Nothing is merged: a unit appears once for each of its colliders that the query returns.
        if (Unit* u = c->gameObject()->GetComponent<Unit>()) units.push_back(u);
    }
    return units;
}

}  // namespace game
