#include "game/factory/VFXLifetime.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void VFXLifetime::OnEnable() { *elapsed_ = 0.0f; }

void VFXLifetime::Update() {
    *elapsed_ += world().time().deltaTime;
    bool done = *elapsed_ >= Duration;
    if (!done && *elapsed_ > 0.0f) {
        auto systems = gameObject()->GetComponentsInChildren<engine::ParticleSystem>();
        if (!systems.empty()) {
            done = true;
            for (const engine::ParticleSystem* p : systems) done = done && !p->isPlaying();
        }
    }
    if (done) gameObject()->SetActive(false);
}

void VFXLifetime::Describe(engine::TypeBuilder<VFXLifetime>& t) {
    t.Field("Duration", &VFXLifetime::Duration).Range(engine::ranges::kSeconds);
}

}  // namespace game
