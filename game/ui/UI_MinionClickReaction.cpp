/*
 * Hands a clip to the GameManager's sound effects and does nothing without a GameManager; the
 * described PlayClip takes no argument, so a lambda supplies the Clip field.
 */
#include "game/ui/UI_MinionClickReaction.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "game/flow/GameManager.h"

namespace game {

void UI_MinionClickReaction::PlayClip(const engine::AudioClip* audioClip) {
    if (GameManager* gm = GameManager::Instance.get()) gm->PlaySFX(audioClip, 1.0f, 256, 1, true);
}

void UI_MinionClickReaction::Describe(engine::TypeBuilder<UI_MinionClickReaction>& t) {
    t.Field("Clip", &UI_MinionClickReaction::Clip);
    t.Method("PlayClip", [](UI_MinionClickReaction& r) { r.PlayClip(r.Clip); });
}

}  // namespace game
