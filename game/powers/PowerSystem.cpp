/*
 * Ties a power's lifetime to the battle: Awake subscribes to the game-end event, then runs the
 * derived effect. DestroySelf and OnDestroy both unsubscribe, and listening_ keeps the second of
 * them from doing it again.
 */
#include "game/powers/PowerSystem.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace game {

void PowerSystem::Awake() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->OnGameEnd.AddListener(this, [this] { DestroySelf(); });
        listening_ = true;
    }
    ActivatePower();
}

void PowerSystem::DestroySelf() {
    if (listening_) {
        if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
        listening_ = false;
    }
    engine::Destroy(gameObject());
}

// Overrides must call this: a power destroyed by other means than DestroySelf still has a listener
// holding its pointer.
void PowerSystem::OnDestroy() {
    if (!listening_) return;
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
    listening_ = false;
}

void PowerSystem::Describe(engine::TypeBuilder<PowerSystem>&) {}

}  // namespace game
