/*
 * Spawns a random number of units around one base point, which is the caster or a random spot on
 * the graveyard board. Awake looks up the shared instances, and RunAction then works through the
 * factory. When the factory is absent or the performance check refuses, the whole summon is
 * dropped and the action just completes.
 */
#include "game/custom_actions/CA_SummonMinion.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/flow/GameConstants.h"
#include "game/necromancer/Player.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void CA_SummonMinion::Describe(engine::TypeBuilder<CA_SummonMinion>& t) {
    t.Base<CustomActionSystem>()
        .Field("UnitToSpawn", &CA_SummonMinion::UnitToSpawn)
        .Field("SummonAmountMin", &CA_SummonMinion::SummonAmountMin)
        .Field("SummonAmountMax", &CA_SummonMinion::SummonAmountMax)
        .Field("SpawnAtCaster", &CA_SummonMinion::SpawnAtCaster)
        .Field("SpawnPointOffsetRadius", &CA_SummonMinion::SpawnPointOffsetRadius)
        .Field("SummonVFX", &CA_SummonMinion::SummonVFX);
}

void CA_SummonMinion::Awake() {
    player = Player::Instance;
    objectFactory = ObjectFactory::Instance;
}

void CA_SummonMinion::RunAction() {
    // Looks the factory up again in case it did not exist yet when Awake ran.
    if (!objectFactory) objectFactory = ObjectFactory::Instance;
    ObjectFactory* factory = objectFactory.get();
    if (factory != nullptr && GameConstants::PerformanceCheck_CanSummon(world())) {
        Unit* owner = owningUnit.get();
        // An action without an owner summons around its own position instead.
        engine::Vector2 base = owner != nullptr ? owner->position2D() : position2D();
        if (!SpawnAtCaster) {
            // Without a graveyard board on the field the minions rise at the caster.
            engine::GameObject* graveyard = battle::GraveyardObject();
            const auto* region = graveyard != nullptr ? graveyard->GetComponent<engine::SpriteRenderer>() : nullptr;
            // Drawn once per run, so the minions of one summon rise close together rather than all
            // over the board.
            if (region != nullptr) base = factory->GetRandomPointInRegion(region);
        }
        // Keeps the range below valid by raising the maximum; the field itself changes and stays
        // so for later runs.
        if (SummonAmountMax < SummonAmountMin) SummonAmountMax = SummonAmountMin;
        // The + 1 makes the maximum reachable, as Range leaves out its upper bound: 2 and 4 give
        // 2, 3 or 4 minions.
        const int amount = world().random().Range(SummonAmountMin, SummonAmountMax + 1);
        for (int i = 0; i < amount; ++i) {
            factory->SpawnUnitAtPoint(UnitToSpawn, base, -SpawnPointOffsetRadius, SpawnPointOffsetRadius, Prefixes::None);
            battle::SpawnVFX(SummonVFX, base, 1.0f);
        }
    }
    ActionComplete();
}

}  // namespace game
