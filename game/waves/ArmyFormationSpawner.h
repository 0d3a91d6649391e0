#pragma once

#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine {
class Transform;
}

namespace game {

class SO_Unit;
class VFX;

// A pooled army formation that a wave sends into a spawn region: its children are the spawn
// points, laid out in the formation's shape. Switched on, it spawns one unit at each point in
// order (a point may name its own unit and effect), SpawnInterval apart, then switches itself
// off and goes back to its pool.
class ArmyFormationSpawner : public engine::Behaviour {
public:
    struct SpawnData {
        engine::Ref<engine::Transform> SpawnPoint;
        const SO_Unit* UnitToSpawn_Overwrite = nullptr;
        const VFX* VFXToSpawn_Overwrite = nullptr;

        static void Describe(engine::TypeBuilder<SpawnData>& t);
    };

    std::string Key;
    const SO_Unit* UnitToSpawn = nullptr;  // every point's unit unless the point names its own
    const VFX* VFXToSpawn = nullptr;
    float SpawnInterval = 0.0f;  // game seconds between two points
    float SpawnOffset_Min = 0.0f;
    float SpawnOffset_Max = 0.0f;
    std::vector<SpawnData> SpawnInfo;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<ArmyFormationSpawner>& t);

private:
    engine::Routine StartSpawn();
    engine::Transient<engine::RoutineHandle> spawning_;
};

}  // namespace game
