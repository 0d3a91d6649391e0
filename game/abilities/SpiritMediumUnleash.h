#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "game/units/UnitTypes.h"

namespace game {

class Projectile;
class Unit;

// Counts the souls the necromancer calls up: every player-side unit spawned with a tag among
// ValidMinionTags adds one, and each time the count reaches its unit's maximum health (rounded
// down) it starts over and a ProjectileTemplate flies from the unit at a random foe within reach.
// The count starts afresh each time the unit's health is set up for a new life.
class SpiritMediumUnleash : public engine::Behaviour {
public:
    MinionTags ValidMinionTags = MinionTags::None;
    float DamageModifier = 1.0f;  // of the unit's attack damage
    const Projectile* ProjectileTemplate = nullptr;
    float SearchRadius = 1.0f;  // the unit's attack range when that is larger
    engine::LayerMask TargetLayers;

    Unit* owningUnit = nullptr;
    int soulCount = 0;
    int maxHealth = 0;
    bool isInitialized = false;

    void OnHealthInitialize();
    void OnUnitSpawn(Unit* unit);
    // Counts one soul without looking at tags.
    void IncreaseSoulCount();

    void Awake() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<SpiritMediumUnleash>& t);

private:
    void Launch();
};

}  // namespace game
