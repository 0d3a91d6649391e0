#pragma once

#include <cstdint>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace game {

class SO_Unit;

// One step of the crisis: elite units spawned on the timeline's whole seconds, or, without a
// unit, one more timeline second per tick (the whole battle runs faster).
class SO_EliteWave : public engine::DataAsset {
public:
    const SO_Unit* UnitToSpawn = nullptr;
    int32_t SpawnAmount = 1;    // units each time the entry fires
    int32_t SpawnInterval = 1;  // whole timeline seconds between firings; -1 (or 0): every tick

    static void Describe(engine::TypeBuilder<SO_EliteWave>& t);
};

}  // namespace game
