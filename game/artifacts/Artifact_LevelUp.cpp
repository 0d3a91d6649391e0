/*
 * Ties an action to the player's level-up event for as long as the artifact is enabled; the level
 * passed with the event is ignored.
 */
#include "game/artifacts/Artifact_LevelUp.h"

#include "engine/content/TypeBuilder.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/necromancer/Player.h"

namespace game {

void Artifact_LevelUp::OnEnable() {
    Artifact::OnEnable();
    if (Player* player = Player::Instance.get()) player->OnLevelUp.AddListener(this, [this](int) { FireAction(OnLevelUpAction); });
}

void Artifact_LevelUp::OnDisable() {
    // Unsubscribes before the base call, which puts the artifact in the pool.
    if (Player* player = Player::Instance.get()) player->OnLevelUp.RemoveListeners(this);
    Artifact::OnDisable();
}

void Artifact_LevelUp::Describe(engine::TypeBuilder<Artifact_LevelUp>& t) {
    t.Base<Artifact>().Field("OnLevelUpAction", &Artifact_LevelUp::OnLevelUpAction);
}

}  // namespace game
