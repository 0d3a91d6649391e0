#pragma once

#include "game/artifacts/Artifact.h"

namespace game {

// Fires its action once, when the battle switches it on.
class Artifact_Instant : public Artifact {
public:
    const CustomActionSystem* OnInstantAction = nullptr;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<Artifact_Instant>& t);
};

}  // namespace game
