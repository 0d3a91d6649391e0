/*
 * Carries the life cycle and action firing shared by the artifact kinds. Enabling subscribes to
 * the game's end; that event deactivates the object, which brings on OnDisable, where it
 * unsubscribes and returns to the pool. Subclasses that override these hooks must call the base
 * versions.
 */
#include "game/artifacts/Artifact.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/progression/SO_Item.h"

namespace game {

const std::string& Artifact::Key() const {
    // Static because Key returns a reference, which must outlive the call.
    static const std::string none;
    return ItemData != nullptr ? ItemData->Key : none;
}

void Artifact::OnEnable() {
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.AddListener(this, [this] { OnGameEnd(); });
}

void Artifact::OnDisable() {
    // Pooled artifacts are enabled again later; a listener left behind would be doubled then.
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddArtifactToPool(this);
}

void Artifact::OnGameEnd() { gameObject()->SetActive(false); }

void Artifact::FireAction(const CustomActionSystem* action) {
    const engine::Vector3 p = transform()->position();
    const Player* player = Player::Instance.get();
    CustomActionSystem::Fire(action, {p.x, p.y}, player != nullptr ? player->GetOverlord() : nullptr);
}

void Artifact::Describe(engine::TypeBuilder<Artifact>& t) { t.Field("ItemData", &Artifact::ItemData).Field("Tags", &Artifact::Tags); }

}  // namespace game
