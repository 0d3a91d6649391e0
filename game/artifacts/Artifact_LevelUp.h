#pragma once

#include "game/artifacts/Artifact.h"

namespace game {

// Fires its action at every level-up of the necromancer while it is on.
class Artifact_LevelUp : public Artifact {
public:
    const CustomActionSystem* OnLevelUpAction = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Artifact_LevelUp>& t);
};

}  // namespace game
