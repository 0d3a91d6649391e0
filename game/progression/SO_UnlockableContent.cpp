/*
 * Describes two assets: the lists of unlockable overlords and artifacts, and the rewards of a
 * single fame level.
 */
#include "game/progression/SO_UnlockableContent.h"

#include "engine/content/TypeBuilder.h"
#include "game/artifacts/Artifact.h"
#include "game/overlord/SO_Overlord.h"

namespace game {

void SO_UnlockableContent::Describe(engine::TypeBuilder<SO_UnlockableContent>& t) {
    t.Field("Overlords", &SO_UnlockableContent::Overlords).Field("Artifacts", &SO_UnlockableContent::Artifacts);
}

void SO_LevelUnlock::Describe(engine::TypeBuilder<SO_LevelUnlock>& t) {
    // Each Range applies to the field named just before it: SkullTokens up to 999,999,999 and
    // SlotsToUnlock up to 100.
    t.Field("SkullTokens", &SO_LevelUnlock::SkullTokens)
        .Range(0, 999'999'999)
        .Field("SlotsToUnlock", &SO_LevelUnlock::SlotsToUnlock)
        .Range(0, 100)
        .Field("ArtifactsToUnlock", &SO_LevelUnlock::ArtifactsToUnlock);
}

}  // namespace game
