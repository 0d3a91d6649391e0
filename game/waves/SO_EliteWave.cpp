/*
 * Declares the content fields of an elite wave entry and their limits; the interval may go down to
 * -1, which the wave manager treats as every tick.
 */
#include "game/waves/SO_EliteWave.h"

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "game/factory/ObjectFactory.h"
#include "game/units/SO_Unit.h"

namespace game {

void SO_EliteWave::Describe(engine::TypeBuilder<SO_EliteWave>& t) {
    t.Field("UnitToSpawn", &SO_EliteWave::UnitToSpawn)
        .Field("SpawnAmount", &SO_EliteWave::SpawnAmount).Range(0, ObjectFactory::kMaxUnitsPerSpawn)
        .Field("SpawnInterval", &SO_EliteWave::SpawnInterval).Range(-1, engine::ranges::kSeconds.max);
}

}  // namespace game
