/*
 * Places a statue where a player-side unit dies while the battle is running. ActivatePower
 * subscribes to those deaths and to the game's end, and OnMinionDeath spawns the statue and fills
 * it from the dead unit. OnGameEnded drops both subscriptions; OnDestroy goes through it too, so
 * it can run twice for one power.
 */
#include "game/powers/PowerSystem_PetrifyMinion.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "game/abilities/PetrifyUnit.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/units/BattleServices.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void PowerSystem_PetrifyMinion::ActivatePower() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        f->OnUnitDeath_Player.AddListener(this, [this](Unit* u) { OnMinionDeath(u); });
    }
    // The id is kept so that OnGameEnded can remove exactly this listener.
    if (GameManager* gm = GameManager::Instance.get()) gameEnd_ = gm->OnGameEnd.AddListener(this, [this] { OnGameEnded(); });
}

void PowerSystem_PetrifyMinion::OnMinionDeath(Unit* u) {
    const GameManager* gm = GameManager::Instance.get();
    // Deaths in any state other than GameStart leave no statue.
    if (u == nullptr || PetrifyTemplate == nullptr || gm == nullptr || gm->currGameState() != GameState::GameStart) return;
    engine::GameObject* go = battle::SpawnGeneric(Key, PetrifyTemplate->gameObject(), u->position2D());
    auto* statue = go != nullptr ? go->GetComponent<PetrifyUnit>() : nullptr;
    if (statue == nullptr) return;
    engine::Vector3 scale{1, 1, 1};
    // Takes over the scale of the unit's sprite so that the statue matches its look; without an
    // animator the scale stays at 1.
    if (engine::Animator* animator = u->SpriteAnimator.get()) scale = animator->transform()->localScale();
    // The statue receives the dying unit itself as well, and a null sprite if the unit has no
    // UnitData.
    statue->Initialize(Key, u, scale, u->UnitData != nullptr ? u->UnitData->UnitSprite : nullptr);
}

void PowerSystem_PetrifyMinion::OnGameEnded() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) f->OnUnitDeath_Player.RemoveListeners(this);
    // Only this listener: the battle's end also destroys the power through the base's own.
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListener(gameEnd_);
}

void PowerSystem_PetrifyMinion::OnDestroy() {
    // Covers a power destroyed before the game has ended, whose listeners are still attached.
    OnGameEnded();
    PowerSystem::OnDestroy();
}

void PowerSystem_PetrifyMinion::Describe(engine::TypeBuilder<PowerSystem_PetrifyMinion>& t) {
    t.Base<PowerSystem>()
        .Field("Key", &PowerSystem_PetrifyMinion::Key)
        .Field("PetrifyTemplate", &PowerSystem_PetrifyMinion::PetrifyTemplate).Required();
}

}  // namespace game
