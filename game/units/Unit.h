#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/units/SO_Unit.h"

namespace game {

// A fighter on the battlefield: minion, enemy soldier, boss or overlord. Units are pooled:
// the object factory creates or reuses the object and calls InitUnit; a unit that is switched
// off returns itself to the factory's pool.
class Unit : public engine::Behaviour {
public:
    const SO_Unit* UnitData = nullptr;
    Prefixes prefix = Prefixes::None;

    engine::Event<> OnSpawn;

    // Prepares a created or reused unit for battle; called by the factory on every spawn.
    virtual void InitUnit(const SO_Unit* newData, Prefixes newPrefix);

    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Unit>& t);
};

}  // namespace game
