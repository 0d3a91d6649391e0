/*
 * Declares the content fields of an army stream and bounds its population numbers by what one
 * spawn request may bring.
 */
#include "game/waves/SO_Wave.h"

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "game/factory/ObjectFactory.h"
#include "game/waves/ArmyFormationSpawner.h"

namespace game {

void SO_Wave::Describe(engine::TypeBuilder<SO_Wave>& t) {
    // A population counts units; no wave holds more than one spawn request may bring.
    constexpr double kMaxPop = ObjectFactory::kMaxUnitsPerSpawn;
    // Each range limits its field alone; StartingPopCap is not compared with MaxPopCap here. A
    // starting cap above the maximum is cut down later, when Wave::CalculatePopCap clamps the cap.
    t.Field("WaveNotice", &SO_Wave::WaveNotice)
        .Field("WaveStartTime", &SO_Wave::WaveStartTime).Range(engine::ranges::kSeconds)
        .Field("MaxPopCap", &SO_Wave::MaxPopCap).Range(0, kMaxPop)
        .Field("StartingPopCap", &SO_Wave::StartingPopCap).Range(0, kMaxPop)
        .Field("TimeToReachMaxPop", &SO_Wave::TimeToReachMaxPop).Range(engine::ranges::kSeconds)
        .Field("PopCost", &SO_Wave::PopCost).Range(0, kMaxPop)
        .Field("SpawnInterval", &SO_Wave::SpawnInterval).Range(engine::ranges::kSeconds)
        .Field("ArmyToSpawn", &SO_Wave::ArmyToSpawn)
        .Field("Type", &SO_Wave::Type);
}

}  // namespace game
