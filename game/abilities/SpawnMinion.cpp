/*
 * Spawns a unit at the object's position as it is enabled, so the object must be placed before it
 * is switched on; without a factory or MinionToSpawn nothing happens.
 */
#include "game/abilities/SpawnMinion.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/factory/ObjectFactory.h"

namespace game {

void SpawnMinion::Describe(engine::TypeBuilder<SpawnMinion>& t) { t.Field("MinionToSpawn", &SpawnMinion::MinionToSpawn).Required(); }

void SpawnMinion::OnEnable() {
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr || MinionToSpawn == nullptr) return;
    const engine::Vector3 p = transform()->position();
    factory->SpawnUnit(MinionToSpawn, {p.x, p.y}, Prefixes::None);
}

}  // namespace game
