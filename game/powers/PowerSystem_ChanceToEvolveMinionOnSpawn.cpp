/*
 * Listens to the player's unit spawns, tests each new unit's tags, rolls a percentage that grows
 * with the necromancer's level, and on success kills the unit and spawns EvolvedMinion in its
 * place. The replacement goes through the same factory, so its spawn can come back to this
 * listener.
 */
#include "game/powers/PowerSystem_ChanceToEvolveMinionOnSpawn.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_ChanceToEvolveMinionOnSpawn::ActivatePower() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        f->OnUnitSpawned_Player.AddListener(this, [this](Unit* u) { OnMinionSpawned(u); });
    }
}

int PowerSystem_ChanceToEvolveMinionOnSpawn::Chance(int necromancerLevel) const {
    // With 2 per level, level 5 gives 10; level 0, which is also what a missing necromancer counts
    // as, gives 0 and is raised to 1.
    return std::max(necromancerLevel * ChancePerNecromancerLevel, 1);
}

void PowerSystem_ChanceToEvolveMinionOnSpawn::OnMinionSpawned(Unit* newUnit) {
    if (!powers::Alive(newUnit)) return;
    // A unit without data shares no tag: it qualifies under the filter but not under the valid
    // tags.
    const bool qualifies = UseValidMinionTags ? powers::SharesTag(newUnit, ValidMinionTags)
                                              : !powers::SharesTag(newUnit, FilterMinionTags);
    if (!qualifies) return;
    // The roll is 1 to 100, as the upper bound is exclusive, so a chance of 10 succeeds on 10 of
    // the 100 values and a chance of 100 or more on all of them.
    if (world().random().Range(1, 101) <= Chance(powers::NecromancerLevel())) EvolveMinion(newUnit);
}

void PowerSystem_ChanceToEvolveMinionOnSpawn::EvolveMinion(Unit* targetMinion) {
    // Taken before the killing blow, because the replacement and the effect are placed only after
    // it.
    const engine::Vector2 at = targetMinion->position2D();
    if (targetMinion->Health != nullptr) targetMinion->Health->Damage(powers::Overlord(), 9999999.0f, DamageTypes::True);
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->SpawnUnit(EvolvedMinion, at, Prefixes::None);
    battle::SpawnVFX(EvolveVFX, at, 1.0f);
}

void PowerSystem_ChanceToEvolveMinionOnSpawn::OnDestroy() {
    // Removes the spawn listener, which captures this object; the base call below then leaves the
    // game-end event.
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->OnUnitSpawned_Player.RemoveListeners(this);
    PowerSystem::OnDestroy();
}

void PowerSystem_ChanceToEvolveMinionOnSpawn::Describe(engine::TypeBuilder<PowerSystem_ChanceToEvolveMinionOnSpawn>& t) {
    t.Base<PowerSystem>()
        .Field("ChancePerNecromancerLevel", &PowerSystem_ChanceToEvolveMinionOnSpawn::ChancePerNecromancerLevel).Range(1, 100)
        .Field("FilterMinionTags", &PowerSystem_ChanceToEvolveMinionOnSpawn::FilterMinionTags)
        .Field("ValidMinionTags", &PowerSystem_ChanceToEvolveMinionOnSpawn::ValidMinionTags)
        .Field("UseValidMinionTags", &PowerSystem_ChanceToEvolveMinionOnSpawn::UseValidMinionTags)
        .Field("EvolvedMinion", &PowerSystem_ChanceToEvolveMinionOnSpawn::EvolvedMinion).Required()
        .Field("EvolveVFX", &PowerSystem_ChanceToEvolveMinionOnSpawn::EvolveVFX);
}

}  // namespace game
