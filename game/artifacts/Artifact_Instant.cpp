/*
 * Runs the base setup on enabling, then fires the action at once, so each reuse from the pool
 * fires it again.
 */
#include "game/artifacts/Artifact_Instant.h"

#include "engine/content/TypeBuilder.h"
#include "game/custom_actions/CustomActionSystem.h"

namespace game {

void Artifact_Instant::OnEnable() {
    Artifact::OnEnable();
    FireAction(OnInstantAction);
}

void Artifact_Instant::Describe(engine::TypeBuilder<Artifact_Instant>& t) {
    t.Base<Artifact>().Field("OnInstantAction", &Artifact_Instant::OnInstantAction);
}

}  // namespace game
