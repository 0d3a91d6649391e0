#include "game/flow/SFX.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"

namespace game {

void SFX::Awake() {
    if (!CustomAudioSource) CustomAudioSource = GetComponent<engine::AudioSource>();
}

const engine::AudioClip* SFX::clip() const {
    engine::AudioSource* source = CustomAudioSource.get();
    return source != nullptr ? source->clip : nullptr;
}

void SFX::InitializeSFX(const engine::AudioClip* audioClip, float volume, int priority) {
    engine::AudioSource* source = CustomAudioSource.get();
    if (source == nullptr || audioClip == nullptr) return;
    source->clip = audioClip;
    source->priority = priority;
    source->pitch = world().random().Range(0.8f, 1.2f);
    source->volume = volume;
    source->Play();
    clipLength = audioClip->length();
    if (*lifeRoutine_) StopRoutine(*lifeRoutine_);
    *lifeRoutine_ = StartRoutine(SwitchOffAfter(clipLength));
}

engine::Routine SFX::SwitchOffAfter(float seconds) {
    // Game time: at speed 1.5 a sound is cut after two thirds of its length, and a sound
    // started before a pause holds its player (and its place in the limit) until the resume.
    co_await engine::WaitForSeconds(seconds);
    gameObject()->SetActive(false);
}

void SFX::OnDisable() {
    // Switching the object off has stopped the routine already; disabling the component alone
    // would not.
    if (*lifeRoutine_) StopRoutine(*lifeRoutine_);
    *lifeRoutine_ = {};
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddSFXToPool(this);
    if (GameManager* gm = GameManager::Instance.get()) gm->SFXNotActive(this);
}

void SFX::Describe(engine::TypeBuilder<SFX>& t) {
    t.Field("Key", &SFX::Key).Field("CustomAudioSource", &SFX::CustomAudioSource).Required();
}

}  // namespace game
