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
        // An effect's tree is its template's: its particle systems are looked up once, not in
        // every frame of every effect on the field.
        if (!systems_->found) {
            systems_->list = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
            systems_->found = true;
        }
        // Those on switched-off parts do not count; with none left the effect runs its time.
        bool any = false;
        bool playing = false;
        for (const engine::ParticleSystem* p : systems_->list) {
            if (!p->gameObject()->activeInHierarchy()) continue;
            any = true;
            playing = playing || p->isPlaying();
        }
        done = any && !playing;
    }
    if (done) gameObject()->SetActive(false);
}

void VFXLifetime::Describe(engine::TypeBuilder<VFXLifetime>& t) {
    t.Field("Duration", &VFXLifetime::Duration).Range(engine::ranges::kSeconds);
}

}  // namespace game
