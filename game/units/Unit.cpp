#include "game/units/Unit.h"

#include "game/factory/ObjectFactory.h"

namespace game {

void Unit::InitUnit(const SO_Unit* newData, Prefixes newPrefix) {
    UnitData = newData;
    prefix = newPrefix;
    OnSpawn.Invoke();
}

void Unit::OnDisable() {
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddUnitToPool(this);
}

void Unit::Describe(engine::TypeBuilder<Unit>& t) { t.Field("UnitData", &Unit::UnitData); }

}  // namespace game
