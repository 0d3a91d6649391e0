/*
 * Spawns one unit at the effect's own position when the effect ends, provided a factory and a unit
 * type are there.
 */
#include "game/buff_debuff/Buff_FlaskOfEternalRage.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/RaisedByScope.h"
#include "game/units/SO_Unit.h"

namespace game {

void Buff_FlaskOfEternalRage::Describe(engine::TypeBuilder<Buff_FlaskOfEternalRage>& t) {
    t.Base<BuffDebuff>().Field("UnitToSpawnOnDeath", &Buff_FlaskOfEternalRage::UnitToSpawnOnDeath);
}

void Buff_FlaskOfEternalRage::EndEffect() {
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr || UnitToSpawnOnDeath == nullptr) return;
    engine::Vector3 p = transform()->position();
    // Must stay alive across the spawn below; the target, not the caster, is passed as the raiser.
    RaisedByScope raising(target.get());
    factory->SpawnUnit(UnitToSpawnOnDeath, {p.x, p.y}, Prefixes::None);
}

}  // namespace game
