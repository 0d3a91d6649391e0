/*
 * Sets the Necromancy's MaxMinion from the unit's maximum health each time the HealthSystem
 * reports its health initialized. The result replaces the former limit instead of adding to it, so
 * repeated set-ups do not pile up.
 */
#include "game/abilities/ModifyNecromancyByMaxHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "game/abilities/Necromancy.h"
#include "game/factory/ObjectFactory.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void ModifyNecromancyByMaxHealth::Describe(engine::TypeBuilder<ModifyNecromancyByMaxHealth>& t) {
    t.Field("MaxMinionIncreaseAmount", &ModifyNecromancyByMaxHealth::MaxMinionIncreaseAmount).Range(engine::ranges::kCount)
        .Field("HealthThreshold", &ModifyNecromancyByMaxHealth::HealthThreshold).Range(0.01, engine::ranges::kAmount.max);
}

void ModifyNecromancyByMaxHealth::Awake() {
    owningUnit = GetComponent<Unit>();
    necromancy = GetComponent<Necromancy>();
    auto* health = GetComponent<HealthSystem>();
    if (owningUnit == nullptr || necromancy == nullptr || health == nullptr) return;
    health->OnHealthInitialized.AddListener(this, [this] { ModifyNecromancy(); });
}

void ModifyNecromancyByMaxHealth::ModifyNecromancy() {
    if (necromancy == nullptr || owningUnit == nullptr || owningUnit->Health == nullptr) return;
    // Held to what one spawn may bring, whatever the health and the numbers: a threshold near
    // zero would otherwise overflow the count.
    double thresholds = HealthThreshold > 0.0f ? std::floor(owningUnit->Health->GetMaxHP() / HealthThreshold) : 0.0;
    // Only full thresholds count: 35 health at a threshold of 10 gives 3, and an increase of 2
    // makes that 6.
    double count = thresholds * static_cast<double>(MaxMinionIncreaseAmount);
    // Clamped while still a double, because converting a value too large for int is undefined. The
    // lower bound also lifts 0 to 1, as with 9 health at a threshold of 10.
    count = std::clamp(count, 1.0, static_cast<double>(ObjectFactory::kMaxUnitsPerSpawn));
    necromancy->MaxMinion = static_cast<int>(count);
}

}  // namespace game
