/*
 * Keeps a summoner's minions topped up to a limit. Enabling raises the starting group and starts a
 * coroutine that tries one more after each interval, and a death listener on each minion takes it
 * off again. minionCount and the size of myMinions change together and have to stay equal.
 * Subclasses decide through CanRaiseNow whether a raise may go ahead.
 */
#include "game/abilities/NecromancyRetinue.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/RaisedByScope.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void NecromancyRetinue::Describe(engine::TypeBuilder<NecromancyRetinue>& t) {
    t.Field("MinionToSummon", &NecromancyRetinue::MinionToSummon).Required()
        .Field("MaxMinion", &NecromancyRetinue::MaxMinion).Range(0, ObjectFactory::kMaxUnitsPerSpawn)
        .Field("StartMinionAmount", &NecromancyRetinue::StartMinionAmount).Range(0, ObjectFactory::kMaxUnitsPerSpawn)
        .Field("SummonInterval", &NecromancyRetinue::SummonInterval).Range(0.02, engine::ranges::kSeconds.max)
        .Field("SpawnRadiusOffset", &NecromancyRetinue::SpawnRadiusOffset).Range(engine::ranges::kDistance)
        .Field("SummonVFX", &NecromancyRetinue::SummonVFX);
}

void NecromancyRetinue::Awake() {
    owner_ = GetComponent<Unit>();
    // RaiseMinion tests the limit once per call, so without this a starting group of 8 would go
    // past a limit of 6.
    StartMinionAmount = std::min(StartMinionAmount, MaxMinion);
}

void NecromancyRetinue::OnEnable() {
    // This raise is subject to CanRaiseNow as well; if it is refused, the retinue grows one by one
    // from the ticks.
    if (StartMinionAmount > 0) RaiseMinion(StartMinionAmount);
    StartRoutine(SummonTick());
}

engine::Routine NecromancyRetinue::SummonTick() {
    while (gameObject()->activeInHierarchy()) {
        co_await engine::WaitForSeconds(SummonInterval);
        RaiseMinion(1);
    }
}

engine::Vector2 NecromancyRetinue::SpawnPoint() const {
    engine::Random& random = world().random();
    const engine::Vector3 p = transform()->position();
    const float x = random.Range(-SpawnRadiusOffset, SpawnRadiusOffset);
    const float y = random.Range(-SpawnRadiusOffset, SpawnRadiusOffset);
    return {p.x + x, p.y + y};
}

void NecromancyRetinue::RaiseMinion(int amount) {
    if (!CanRaiseNow() || minionCount >= MaxMinion) return;
    ObjectFactory* factory = ObjectFactory::Instance.get();
    // A missing minion type is the content check's to report, not every tick's.
    if (factory == nullptr || MinionToSummon == nullptr) return;
    // Lives until the method returns, so the spawns of this call all happen inside it.
    RaisedByScope raising(owner_);
    amount = std::min(amount, ObjectFactory::kMaxUnitsPerSpawn);
    for (int i = 0; i < amount; ++i) {
        const engine::Vector2 at = SpawnPoint();
        Unit* minion = factory->SpawnUnit(MinionToSummon, at, Prefixes::None);
        // A failed spawn is not counted, so its place stays free for a later tick.
        if (minion == nullptr) continue;
        if (minion->Health != nullptr) {
            minion->Health->OnDeath_Unit.AddListener(this, [this](Unit* dying) { DecreaseMinionCount(dying); });
        }
        myMinions.emplace_back(minion);
        minionCount += 1;
        battle::SpawnVFX(SummonVFX, at, 1.0f);
    }
}

void NecromancyRetinue::DecreaseMinionCount(Unit* dyingUnit) {
    if (dyingUnit == nullptr) return;
    // The minion's object can be spawned again, so the listener must not stay on it into another
    // life.
    if (dyingUnit->Health != nullptr) dyingUnit->Health->OnDeath_Unit.RemoveListeners(this);
    // The null test at the top matters here: an entry whose life is over can yield null, which
    // would match a null dyingUnit.
    auto mine = std::find_if(myMinions.begin(), myMinions.end(), [&](const UnitLife& m) { return m.get() == dyingUnit; });
    // A unit that is not on the list leaves the count alone, so a repeated report cannot lower it
    // twice.
    if (mine == myMinions.end()) return;
    myMinions.erase(mine);
    minionCount -= 1;
}

// The listeners capture this object, so they come off the minions that fight on. Count and list
// start empty at the next enabling, which raises a new starting group beside any survivors.
void NecromancyRetinue::OnDisable() {
    for (const UnitLife& life : myMinions) {
        Unit* minion = life.get();
        // An entry that yields null has no life left to unhook.
        if (minion != nullptr && minion->Health != nullptr && !minion->Health->IsDestroyed()) {
            minion->Health->OnDeath_Unit.RemoveListeners(this);
        }
    }
    myMinions.clear();
    minionCount = 0;
}

}  // namespace game
