/*
 * Plays the effect's clip when it is enabled and gives the effect to the factory's pool when it is
 * disabled; either step is skipped when the manager or factory it needs does not exist.
 */
#include "game/factory/VFX.h"

#include "engine/audio/AudioClip.h"

#include "engine/content/TypeBuilder.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"

namespace game {

void VFX::Awake() { gameManager_ = GameManager::Instance; }

void VFX::OnEnable() {
    if (soundToPlay == nullptr) return;
    if (!gameManager_) gameManager_ = GameManager::Instance;
    if (GameManager* gm = gameManager_.get()) gm->PlaySFX(soundToPlay, 0.6f, 200, 2, true);
}

void VFX::OnDisable() {
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddVFXToPool(this);
}

void VFX::Describe(engine::TypeBuilder<VFX>& t) { t.Field("Key", &VFX::Key).Field("soundToPlay", &VFX::soundToPlay); }

}  // namespace game
