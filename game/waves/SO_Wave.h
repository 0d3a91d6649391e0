#pragma once

#include <cstdint>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"
#include "engine/content/EnumDescription.h"

namespace game {

class ArmyFormationSpawner;

// Regular armies come from the army spawn regions and are refilled as their units die; hero
// armies come from the hero spawn regions and never are.
enum class ArmyType : int32_t { Regular = 0, Hero = 1 };
WIGHTMOOR_ENUM(ArmyType, Regular, Hero)

// One enemy army stream: when it starts on the battle's timeline, how its population cap
// ramps up, what one formation costs and how often a batch of formations is sent.
class SO_Wave : public engine::DataAsset {
public:
    std::string WaveNotice;          // announced when the wave starts
    float WaveStartTime = 90.0f;     // timeline seconds after the timeline starts
    int32_t MaxPopCap = 0;           // the cap reached after TimeToReachMaxPop
    int32_t StartingPopCap = 0;      // the cap when the wave starts
    float TimeToReachMaxPop = 0.0f;  // timeline seconds after the wave's start
    int32_t PopCost = 0;             // population one formation takes
    float SpawnInterval = 5.0f;      // timeline seconds between batches
    const ArmyFormationSpawner* ArmyToSpawn = nullptr;
    ArmyType Type = ArmyType::Regular;

    static void Describe(engine::TypeBuilder<SO_Wave>& t);
};

}  // namespace game
