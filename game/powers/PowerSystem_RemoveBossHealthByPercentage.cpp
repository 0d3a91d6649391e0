/*
 * Takes a share of the boss's maximum health in one hit, either during activation or when the game
 * manager raises OnGameStart. Both routes end in GameStarted, which looks the boss up at that
 * moment and gives up if there is no living one.
 */
#include "game/powers/PowerSystem_RemoveBossHealthByPercentage.h"

#include "engine/content/TypeBuilder.h"
#include "game/attack/AttackSystem.h"
#include "game/flow/GameManager.h"
#include "game/powers/PowerHelpers.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"
#include "game/waves/WaveManager.h"

namespace game {

void PowerSystem_RemoveBossHealthByPercentage::ActivatePower() {
    if (ActivateImmediately) {
        GameStarted();
        // No listener is added on this path, so the hit cannot come a second time at the battle's
        // start.
        return;
    }
    if (GameManager* gm = GameManager::Instance.get()) gameStart_ = gm->OnGameStart.AddListener(this, [this] { GameStarted(); });
}

void PowerSystem_RemoveBossHealthByPercentage::GameStarted() {
    const WaveManager* waves = WaveManager::Instance.get();
    Unit* boss = waves != nullptr ? waves->boss() : nullptr;
    if (!powers::Alive(boss) || boss->Health == nullptr) return;
    // Based on maxHP, not current health: 5000 at 0.1 gives 500 damage.
    const float damage = boss->Health->maxHP * AmountToRemove;
    if (damage <= 0.0f) return;
    Unit* overlord = powers::Overlord();
    // The hit goes through the overlord's attack style when there is one; otherwise straight to
    // the boss's health, with an overlord that may be null.
    if (overlord != nullptr && overlord->AttackStyle != nullptr) overlord->AttackStyle->DealDamage(boss, damage, DamageTypes::True);
    else boss->Health->Damage(overlord, damage, DamageTypes::True);
}

void PowerSystem_RemoveBossHealthByPercentage::OnDestroy() {
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameStart.RemoveListener(gameStart_);
    PowerSystem::OnDestroy();
}

void PowerSystem_RemoveBossHealthByPercentage::Describe(engine::TypeBuilder<PowerSystem_RemoveBossHealthByPercentage>& t) {
    t.Base<PowerSystem>()
        .Field("AmountToRemove", &PowerSystem_RemoveBossHealthByPercentage::AmountToRemove).Range(0, 1)
        .Field("ActivateImmediately", &PowerSystem_RemoveBossHealthByPercentage::ActivateImmediately);
}

}  // namespace game
