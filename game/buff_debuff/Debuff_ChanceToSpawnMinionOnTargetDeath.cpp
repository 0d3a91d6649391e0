/*
 * Rolls once when the effect ends and, on success, spawns a group of units at the target's place.
 * EndEffect reads the necromancer's level a single time and uses it both for the chance, if so
 * configured, and for the group's size through FinalSpawnAmount.
 */
#include "game/buff_debuff/Debuff_ChanceToSpawnMinionOnTargetDeath.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/RaisedByScope.h"
#include "game/flow/GameConstants.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void Debuff_ChanceToSpawnMinionOnTargetDeath::Describe(engine::TypeBuilder<Debuff_ChanceToSpawnMinionOnTargetDeath>& t) {
    t.Base<BuffDebuff>()
        .Field("ChanceToSpawn", &Debuff_ChanceToSpawnMinionOnTargetDeath::ChanceToSpawn)
        .Field("UseNecromancerLevelAsChance", &Debuff_ChanceToSpawnMinionOnTargetDeath::UseNecromancerLevelAsChance)
        .Field("MinionToSpawn", &Debuff_ChanceToSpawnMinionOnTargetDeath::MinionToSpawn)
        .Field("SpawnAmount", &Debuff_ChanceToSpawnMinionOnTargetDeath::SpawnAmount)
        .Field("SpawnIncrementEveryXNecromancerLevel",
               &Debuff_ChanceToSpawnMinionOnTargetDeath::SpawnIncrementEveryXNecromancerLevel)
        .Field("XNecromancerLevel", &Debuff_ChanceToSpawnMinionOnTargetDeath::XNecromancerLevel);
}

int Debuff_ChanceToSpawnMinionOnTargetDeath::FinalSpawnAmount(int necromancerLevel) const {
    int amount = SpawnAmount;
    if (SpawnIncrementEveryXNecromancerLevel > 0 && XNecromancerLevel > 0) {
        // Integer division, so only full steps count: SpawnAmount 1, increment 2, step 5 and level
        // 12 give 1 + 2 * 2 = 5, and levels below 5 add nothing. The check above also rules out
        // division by zero.
        amount += SpawnIncrementEveryXNecromancerLevel * (necromancerLevel / XNecromancerLevel);
    }
    return amount;
}

void Debuff_ChanceToSpawnMinionOnTargetDeath::EndEffect() {
    if (!GameConstants::PerformanceCheck_CanSummon(world())) return;
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr || MinionToSpawn == nullptr) return;
    const int level = battle::NecromancerLevel();
    const int chance = UseNecromancerLevelAsChance ? level : ChanceToSpawn;
    if (chance <= 0) return;
    engine::Random& random = world().random();
    // The upper bound is exclusive. A chance of 30 passes on rolls 1 to 30, and 100 or more passes
    // on every roll.
    if (random.Range(1, 101) > chance) return;

    engine::Vector3 at = transform()->position();
    // The effect's own position serves only when the target is gone.
    if (Unit* t = target.get()) at = t->transform()->position();
    const int amount = FinalSpawnAmount(level);
    // Covers the whole loop, so every minion is spawned with the caster as its raiser.
    RaisedByScope raising(caster.get());
    for (int i = 0; i < amount; ++i) {
        engine::Vector2 p{at.x, at.y};
        if (i > 0) {
            // Later minions stand 0.5 to 1 unit away in a random direction: 90 degrees at distance
            // 0.5 shifts one by (0, 0.5).
            float angle = random.Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
            float distance = random.Range(0.5f, 1.0f);
            p += engine::Vector2{std::cos(angle), std::sin(angle)} * distance;
        }
        factory->SpawnUnit(MinionToSpawn, p, Prefixes::None);
    }
}

}  // namespace game
