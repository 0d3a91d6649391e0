/*
 * Listens for damage on its own unit and answers some hits by spawning clones through the
 * ObjectFactory. OnEnable resets the count and the permission that OnDamageTaken uses up, so a
 * unit enabled again starts with its full allowance.
 */
#include "game/abilities/CloneSelf.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/RaisedByScope.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

namespace {
constexpr float kCloneSpread = 1.5f;
}

void CloneSelf::Describe(engine::TypeBuilder<CloneSelf>& t) {
    t.Field("CloneData", &CloneSelf::CloneData)
        .Field("CloneVFX", &CloneSelf::CloneVFX)
        .Field("CloneAmount", &CloneSelf::CloneAmount).Range(0, ObjectFactory::kMaxUnitsPerSpawn)
        .Field("MaxCloneTimes", &CloneSelf::MaxCloneTimes).Range(engine::ranges::kCount)
        .Field("CloneChance", &CloneSelf::CloneChance).Range(1, 100);
}

void CloneSelf::Awake() {
    owningUnit = GetComponent<Unit>();
    if (auto* health = GetComponent<HealthSystem>()) {
        health->OnDamageTaken.AddListener(this, [this](Unit*, float, DamageTypes) { OnDamageTaken(); });
    }
}

void CloneSelf::OnEnable() {
    canClone = true;
    cloneCount = 0;
}

void CloneSelf::OnDamageTaken() {
    if (CloneData == nullptr || !canClone || owningUnit == nullptr) return;
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr) return;
    // A roll at or below CloneChance succeeds: with 30, a 30 clones and a 31 does not. A failed
    // roll leaves the allowance untouched.
    if (static_cast<float>(world().random().Range(1, 101)) > CloneChance) return;
    const engine::Vector2 at = owningUnit->position2D();
    // The factory's limit is applied here too, since CloneAmount is a public field that code can
    // set outside the described range.
    const int amount = std::min(CloneAmount, ObjectFactory::kMaxUnitsPerSpawn);
    {
        // Open for the whole loop, so every clone is spawned with this unit as its raiser.
        RaisedByScope raising(owningUnit);
        for (int i = 0; i < amount; ++i) {
            Unit* clone = factory->SpawnUnitAtPoint(CloneData, at, -kCloneSpread, kCloneSpread, Prefixes::None);
            // A spawn may yield no unit; the effect is then skipped, but the attempt is not
            // repeated.
            if (clone != nullptr) battle::SpawnVFX(CloneVFX, clone->position2D(), 1.0f);
        }
    }
    // Counts successful rolls, not clones: CloneAmount 3 with MaxCloneTimes 2 allows up to six
    // clones.
    cloneCount += 1;
    if (cloneCount >= MaxCloneTimes) canClone = false;
}

}  // namespace game
