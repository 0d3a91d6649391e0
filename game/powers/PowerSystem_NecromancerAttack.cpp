/*
 * Runs a timed loop that shoots from the overlord at enemies near the power. ActivatePower starts
 * the routine, which waits and then calls LaunchAttack for each round. A round searches afresh,
 * sets the figure's animation and fires, so no target is carried over from one round to the next.
 */
#include "game/powers/PowerSystem_NecromancerAttack.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "game/powers/PowerHelpers.h"
#include "game/projectile/Projectile.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_NecromancerAttack::ActivatePower() { StartRoutine(AttackAllEnemiesAroundSelf()); }

engine::Routine PowerSystem_NecromancerAttack::AttackAllEnemiesAroundSelf() {
    // The wait comes before the attack, so the first shots fall one AttackInterval after
    // activation. The loop ends when this test finds the object inactive.
    while (gameObject()->activeInHierarchy()) {
        co_await engine::WaitForSeconds(AttackInterval);
        LaunchAttack();
    }
}

void PowerSystem_NecromancerAttack::LaunchAttack() {
    Player* player = Player::Instance.get();
    NecromancerSpriteGroup* figure = player != nullptr ? player->necromancerSprite() : nullptr;
    std::vector<Unit*> found = powers::CollidersInCircle(world(), powers::PositionOf(*this), AttackRange, TargetLayers);
    if (found.empty()) {
        if (figure != nullptr) figure->PlayIdleAnimation();
        return;
    }
    if (figure != nullptr) figure->PlayHypeAnimation();
    Unit* overlord = powers::Overlord();
    // The search is centred on the power, but the shots leave from the overlord; the power's own
    // position is used when there is no overlord.
    const engine::Vector2 start = overlord != nullptr ? overlord->position2D() : powers::PositionOf(*this);
    // Read again in each round, so the damage follows the current income. Without a player it is
    // 0.
    const float damage = player != nullptr ? player->essenceRegen() : 0.0f;
    // A negative AttackTargets must become 0 before the cast, or it would wrap to a huge count and
    // each unit found would be shot at. With 3 allowed, 5 found give 3 shots and 2 found give 2.
    const size_t shots = std::min(found.size(), static_cast<size_t>(std::max(AttackTargets, 0)));
    // An entry without a living unit still uses up its place.
    for (size_t i = 0; i < shots; ++i) {
        if (!powers::Alive(found[i])) continue;
        if (Projectile* p = battle::SpawnProjectile(ProjectileTemplate)) {
            p->InitializeProjectile(overlord, found[i], damage, start, TargetLayers);
        }
    }
}

void PowerSystem_NecromancerAttack::Describe(engine::TypeBuilder<PowerSystem_NecromancerAttack>& t) {
    t.Base<PowerSystem>()
        .Field("AttackInterval", &PowerSystem_NecromancerAttack::AttackInterval).Range(engine::ranges::kSeconds)
        .Field("AttackRange", &PowerSystem_NecromancerAttack::AttackRange).Range(engine::ranges::kDistance)
        .Field("AttackTargets", &PowerSystem_NecromancerAttack::AttackTargets).Range(engine::ranges::kCount)
        .Field("TargetLayers", &PowerSystem_NecromancerAttack::TargetLayers)
        .Field("ProjectileTemplate", &PowerSystem_NecromancerAttack::ProjectileTemplate).Required();
}

}  // namespace game
