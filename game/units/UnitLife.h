#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/units/Unit.h"

namespace game {

// A hold on one life of a unit, for abilities that come back to a unit later (a charge, a delayed
// follow-up): it reads as none once the unit is destroyed, and also once its pooled object has
// been spawned again as a new unit, which a plain reference would take for the same one.
class UnitLife {
public:
    UnitLife() = default;
    explicit UnitLife(Unit* unit) : unit_(unit), spawn_(unit != nullptr ? unit->spawnCount : 0) {}

    Unit* get() const {
        Unit* u = unit_.get();
        return u != nullptr && u->spawnCount == spawn_ ? u : nullptr;
    }

private:
    engine::Ref<Unit> unit_;
    uint32_t spawn_ = 0;
};

}  // namespace game
