#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine {
class AudioClip;
}

namespace game {

// A pooled player of one sound effect. GameManager.PlaySFX takes it from the object factory;
// it switches itself off when its clip has played (in game time) and returns to its pool.
class SFX : public engine::Behaviour {
public:
    std::string Key;
    engine::Ref<engine::AudioSource> CustomAudioSource;
    float clipLength = 0.0f;

    // Starts one sound: clip, priority, a pitch drawn from [0.8, 1.2], volume.
    void InitializeSFX(const engine::AudioClip* audioClip, float volume, int priority);
    // The clip the player is playing (or last played); what the registry of playing sounds keys by.
    const engine::AudioClip* clip() const;

    void Awake() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<SFX>& t);

private:
    engine::Routine SwitchOffAfter(float seconds);
    engine::Transient<engine::RoutineHandle> lifeRoutine_;
};

}  // namespace game
