#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

class SO_Unit;

// Spawns one MinionToSpawn where its object is, each time the object is switched on (an egg
// sac on a burst, a pooled effect reused).
class SpawnMinion : public engine::Behaviour {
public:
    const SO_Unit* MinionToSpawn = nullptr;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<SpawnMinion>& t);
};

}  // namespace game
