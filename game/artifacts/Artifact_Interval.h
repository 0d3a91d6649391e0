#pragma once

#include "engine/core/Routine.h"
#include "game/artifacts/Artifact.h"

namespace game {

// Fires its action every Interval seconds of game time while it is on, the first one Interval
// seconds after it was switched on.
class Artifact_Interval : public Artifact {
public:
    float Interval = 1.0f;
    const CustomActionSystem* OnIntervalAction = nullptr;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<Artifact_Interval>& t);

private:
    engine::Routine FireEveryInterval();
};

}  // namespace game
