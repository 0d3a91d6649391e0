#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace game {

class GameManager;

// A pooled visual effect (hit spark, death, summon), optionally with a sound of its own. Its
// template decides when it switches itself off (for example when its particles are done, see
// VFXLifetime); the component plays the sound when switched on and hands the effect back to
// the factory's pool when switched off.
class VFX : public engine::Behaviour {
public:
    std::string Key;
    const engine::AudioClip* soundToPlay = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<VFX>& t);

private:
    engine::Ref<GameManager> gameManager_;
};

}  // namespace game
