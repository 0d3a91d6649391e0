/*
 * Runs a formation as a coroutine tied to the object being switched on. OnEnable starts it, and it
 * asks the object factory for one unit and an optional effect per point, pausing between points.
 * At the end it switches the object off, and OnDisable then hands the spawner back to the
 * factory's pool.
 */
#include "game/waves/ArmyFormationSpawner.h"

#include <algorithm>

#include "engine/content/FieldRange.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/units/SO_Unit.h"

namespace game {

void ArmyFormationSpawner::SpawnData::Describe(engine::TypeBuilder<SpawnData>& t) {
    t.Field("SpawnPoint", &SpawnData::SpawnPoint)
        .Field("UnitToSpawn_Overwrite", &SpawnData::UnitToSpawn_Overwrite)
        .Field("VFXToSpawn_Overwrite", &SpawnData::VFXToSpawn_Overwrite);
}

void ArmyFormationSpawner::Describe(engine::TypeBuilder<ArmyFormationSpawner>& t) {
    t.Field("Key", &ArmyFormationSpawner::Key)
        .Field("UnitToSpawn", &ArmyFormationSpawner::UnitToSpawn)
        .Field("VFXToSpawn", &ArmyFormationSpawner::VFXToSpawn)
        .Field("SpawnInterval", &ArmyFormationSpawner::SpawnInterval).Range(engine::ranges::kSeconds)
        .Field("SpawnOffset_Min", &ArmyFormationSpawner::SpawnOffset_Min).Range(-engine::ranges::kDistance.max, engine::ranges::kDistance.max)
        .Field("SpawnOffset_Max", &ArmyFormationSpawner::SpawnOffset_Max).Range(-engine::ranges::kDistance.max, engine::ranges::kDistance.max)
        .Field("SpawnInfo", &ArmyFormationSpawner::SpawnInfo);
}

void ArmyFormationSpawner::Start() {
    // The points are placement aids for the designers: never seen in a battle.
    for (const SpawnData& d : SpawnInfo) {
        if (const engine::Transform* point = d.SpawnPoint.get()) {
            if (auto* sprite = point->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
        }
    }
}

void ArmyFormationSpawner::OnEnable() { *spawning_ = StartRoutine(StartSpawn()); }

// Also runs when the formation is switched off midway, in which case the remaining points are
// dropped. The routine is stopped before the destroyed check, so it ends in both cases.
void ArmyFormationSpawner::OnDisable() {
    if (*spawning_) StopRoutine(*spawning_);
    *spawning_ = {};
    // Destroyed with the battle's objects: gone for good, never pooled.
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddArmyFormationSpawnerToPool(this);
}

engine::Routine ArmyFormationSpawner::StartSpawn() {
    // However long the list, one formation never brings more than a spawn request may.
    const size_t count = std::min(SpawnInfo.size(), static_cast<size_t>(ObjectFactory::kMaxUnitsPerSpawn));
    // The count is fixed before the first wait, so SpawnInfo must not shrink while the routine
    // runs.
    for (size_t i = 0; i < count; ++i) {
        const SpawnData& d = SpawnInfo[i];
        const engine::Transform* point = d.SpawnPoint.get();
        // Read when the point's turn comes, so a formation that moves spawns at its new place. An
        // entry without a point uses the spawner's own position.
        const engine::Vector3 p = point != nullptr ? point->position() : transform()->position();
        // Looked up again for each point, since the factory may go away during a wait; the point
        // then passes without a spawn.
        if (ObjectFactory* factory = ObjectFactory::Instance.get()) {
            const SO_Unit* unit = d.UnitToSpawn_Overwrite != nullptr ? d.UnitToSpawn_Overwrite : UnitToSpawn;
            factory->SpawnUnitAtPoint(unit, {p.x, p.y}, SpawnOffset_Min, SpawnOffset_Max, Prefixes::None);
            const VFX* vfx = d.VFXToSpawn_Overwrite != nullptr ? d.VFXToSpawn_Overwrite : VFXToSpawn;
            if (vfx != nullptr) factory->SpawnVFX(vfx, {p.x, p.y}, 1.0f);
        }
        // The last point is followed by a wait too: five points 0.5 s apart keep the object on for
        // about 2.5 s.
        co_await engine::WaitForSeconds(SpawnInterval);
    }
    // An empty formation still waits once: it never switches itself off while being switched on.
    if (count == 0) co_await engine::WaitForSeconds(SpawnInterval);
    gameObject()->SetActive(false);
}

}  // namespace game
