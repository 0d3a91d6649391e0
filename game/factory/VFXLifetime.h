#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Switches an effect's object off when its particle systems have all finished or after
// `Duration` seconds of game time, whichever comes first, which returns a pooled effect to its
// pool. Effect templates carry it next to their VFX.
class VFXLifetime : public engine::Behaviour {
public:
    float Duration = 1.0f;

    void OnEnable() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<VFXLifetime>& t);

private:
    struct Systems {
        bool found = false;
        std::vector<engine::ParticleSystem*> list;
    };
    engine::Transient<float> elapsed_;
    engine::Transient<Systems> systems_;
};

}  // namespace game
