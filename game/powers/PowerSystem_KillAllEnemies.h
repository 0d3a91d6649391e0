#pragma once

#include "engine/content/Describe.h"
#include "engine/core/LayerMask.h"
#include "game/powers/PowerSystem.h"

namespace engine {
class AudioClip;
}

namespace game {

class VFX;

// Once, when it is created: every living unit on TargetLayers anywhere on the battlefield,
// except the boss, is struck down by the overlord; then the effect and the sound, if there was
// anyone to strike.
class PowerSystem_KillAllEnemies : public PowerSystem {
public:
    engine::LayerMask TargetLayers;
    const VFX* VFXToSpawn = nullptr;
    const engine::AudioClip* SoundToPlay = nullptr;

    void ActivatePower() override;

    static void Describe(engine::TypeBuilder<PowerSystem_KillAllEnemies>& t);
};

}  // namespace game
