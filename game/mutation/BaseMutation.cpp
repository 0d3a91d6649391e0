/*
 * Holds what the mutation kinds share: the activation sound, which a subclass plays itself from
 * its ActivateMutation, and its registration.
 */
#include "game/mutation/BaseMutation.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "game/units/BattleServices.h"

namespace game {

void BaseMutation::PlayActivateSound() const { battle::PlaySFX(SFX_Activate, 1.0f, 256, 1, true); }

void BaseMutation::Describe(engine::TypeBuilder<BaseMutation>& t) { t.Field("SFX_Activate", &BaseMutation::SFX_Activate); }

}  // namespace game
