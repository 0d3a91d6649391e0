#include "game/artifacts/Artifact_Interval.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "game/custom_actions/CustomActionSystem.h"

namespace game {

namespace {
// An interval of 0 would fire every frame; a designer's 0 fires ten times a second at most.
constexpr float kShortestInterval = 0.1f;
}  // namespace

void Artifact_Interval::OnEnable() {
    Artifact::OnEnable();
    StartRoutine(FireEveryInterval());
}

engine::Routine Artifact_Interval::FireEveryInterval() {
    // Switching the artifact off stops the routine.
    for (;;) {
        co_await engine::WaitForSeconds(std::max(Interval, kShortestInterval));
        FireAction(OnIntervalAction);
    }
}

void Artifact_Interval::Describe(engine::TypeBuilder<Artifact_Interval>& t) {
    t.Base<Artifact>()
        .Field("Interval", &Artifact_Interval::Interval)
        .Range(0, 3600)
        .Field("OnIntervalAction", &Artifact_Interval::OnIntervalAction);
}

}  // namespace game
