#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class VFX;

// The boss's death sequence, spawned where the boss fell: the boss's picture shrinks to a
// tenth over AnimationDuration, the end effect bursts, and VFXDuration later the battle is won.
// It runs on game time, so faster at a higher game speed and not at all while paused.
class BossDeath : public engine::Behaviour {
public:
    float AnimationDuration = 3.5f;
    float VFXDuration = 1.0f;
    const engine::AudioClip* DeathSound = nullptr;
    const VFX* EndVFX = nullptr;
    engine::Ref<engine::SpriteRenderer> BossSprite;

    // ---- run-time state ----
    float timer = 0.0f;
    float finalDuration = 1.0f;
    bool hasEnded = false;
    bool animationEnded = false;
    bool hasInitialized = true;

    // Shows the boss's picture; the wave manager calls it right after spawning the sequence.
    void Initialize(const engine::Sprite* newBossSprite);
    void UpdateAnimation();
    // The shrinking picture's scale at a time into the sequence: 1 - 0.9 t, t clamped to [0, 1].
    static float ShrinkScale(float timer, float animationDuration);

    // Each time the sequence is (re)spawned it starts from the beginning.
    void OnEnable() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<BossDeath>& t);
};

}  // namespace game
