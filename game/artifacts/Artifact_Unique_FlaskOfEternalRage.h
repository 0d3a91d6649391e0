#pragma once

#include <vector>

#include "game/artifacts/Artifact.h"

namespace game {

class BuffDebuff;
class Unit;

// While it is on, every summon whose first minion is Angry or Berserking gives each living
// minion of the summon BuffToSpawn, cast by the necromancer's champion.
class Artifact_Unique_FlaskOfEternalRage : public Artifact {
public:
    const BuffDebuff* BuffToSpawn = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnSummon(const std::vector<Unit*>& summoned);

    static void Describe(engine::TypeBuilder<Artifact_Unique_FlaskOfEternalRage>& t);
};

}  // namespace game
