/*
 * Queues dead player minions that pass a tag check and a chance roll, then respawns each after a
 * delay. A passed roll adds one entry to queue_ and starts one routine; after the same wait for
 * all, each routine takes the front entry, which keeps the order of death. The end of the battle
 * and the power's destruction share one clean-up.
 */
#include "game/powers/PowerSystem_ReanimateMinionType.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/flow/GameManager.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_ReanimateMinionType::ActivatePower() {
    queue_.clear();
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        f->OnUnitDeath_Player.AddListener(this, [this](Unit* u) { OnMinionDeath(u); });
    }
    if (GameManager* gm = GameManager::Instance.get()) gameEnd_ = gm->OnGameEnd.AddListener(this, [this] { OnGameEnded(); });
}

// Whole steps only, as the integer division comes first: at level 25 with EveryXLevels 10 and a
// chance of 5, 25 / 10 * 5 gives 10, not 12. The guard also keeps a value of 0 from dividing.
int PowerSystem_ReanimateMinionType::Threshold(int necromancerLevel) const {
    return EveryXLevels > 0 ? necromancerLevel / EveryXLevels * ReanimateChancePerXLevel : 0;
}

void PowerSystem_ReanimateMinionType::OnMinionDeath(Unit* u) {
    if (!powers::SharesTag(u, MinionTagsToReanimate)) return;
    const int x = Threshold(powers::NecromancerLevel());
    if (x <= 0) return;
    // The draw passes when it equals x, so a threshold of 10 lets through 11 of the 101 values.
    if (x < world().random().Range(0, 101)) return;
    // Type and position are stored rather than the unit, so the delayed spawn does not depend on
    // the dead one.
    queue_.emplace_back(u->UnitData, u->position2D());
    StartRoutine(ReanimateMinion());
}

engine::Routine PowerSystem_ReanimateMinionType::ReanimateMinion() {
    co_await engine::WaitForSeconds(0.5f);
    if (queue_.empty()) co_return;
    const ReanimateUnitData next = queue_.front();
    queue_.pop_front();
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->SpawnUnit(next.unitData, next.unitPosition, Prefixes::None);
    battle::SpawnVFX(ReanimateVFX, next.unitPosition, 1.0f);
}

// Also run by OnDestroy, so it must stand being called twice.
void PowerSystem_ReanimateMinionType::OnGameEnded() {
    StopAllRoutines();
    queue_.clear();
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->OnUnitDeath_Player.RemoveListeners(this);
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListener(gameEnd_);
}

void PowerSystem_ReanimateMinionType::OnDestroy() {
    OnGameEnded();
    PowerSystem::OnDestroy();
}

void PowerSystem_ReanimateMinionType::Describe(engine::TypeBuilder<PowerSystem_ReanimateMinionType>& t) {
    t.Base<PowerSystem>()
        .Field("ReanimateChancePerXLevel", &PowerSystem_ReanimateMinionType::ReanimateChancePerXLevel).Range(1, 100)
        .Field("EveryXLevels", &PowerSystem_ReanimateMinionType::EveryXLevels).Range(0, 1000)
        .Field("MinionTagsToReanimate", &PowerSystem_ReanimateMinionType::MinionTagsToReanimate)
        .Field("ReanimateVFX", &PowerSystem_ReanimateMinionType::ReanimateVFX);
}

}  // namespace game
