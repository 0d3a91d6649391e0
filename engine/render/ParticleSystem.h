#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderable.h"

namespace engine {

// Emits and draws particles in world space. One cycle lasts `duration` seconds: continuous
// emission at rateOverTime per second, plus bursts at their times in the cycle; a looping
// system starts a new cycle when one ends, a single-shot one stops emitting. Each particle
// starts inside a circle of emissionRadius around the system (flying outward from the centre,
// or in a random direction when the radius is 0), with startSpeed, startLifetime, startSize
// and startColor; it fades out (fadeOut) and scales to endSizeScale over its life.
// Randomness is the system's own, seeded per world, so effects never disturb the game's draws.
class ParticleSystem final : public Renderable {
public:
    static void Describe(engine::TypeBuilder<ParticleSystem>& t);

    // The most particles one system holds, whatever its maxParticles: memory and drawing
    // time never grow with a designer's number beyond this.
    static constexpr int kMaxParticles = 10'000;

    struct Burst {
        float time = 0.0f;
        int count = 10;
        static void Describe(engine::TypeBuilder<Burst>& t);
    };

    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.25f;  // world units
    Color startColor = Color::white();
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;  // in time order
    float emissionRadius = 0.0f;
    Vector2 gravity{0.0f, 0.0f};
    bool fadeOut = true;
    float endSizeScale = 1.0f;
    int maxParticles = 1000;  // at most kMaxParticles are kept
    const Sprite* sprite = nullptr;  // the particles' shape; none: a soft round dot
    bool useUnscaledTime = false;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void Draw(DrawContext& ctx) override;

    void Play();
    // Stops emitting; living particles fly on unless clear is asked.
    void Stop(bool clear = false);
    void Clear();
    // Emits particles at once, playing or not, as many as there is room for.
    void Emit(int count);
    // Advances the simulation (what LateUpdate does each frame).
    void Simulate(float seconds);

    // True from Play until Stop, or until a single-shot cycle has ended and its last particle
    // has died.
    bool isPlaying() const { return run_->playing; }
    bool isEmitting() const { return run_->playing && run_->emitting; }
    int particleCount() const { return static_cast<int>(run_->particles.size()); }
    // Seconds into the current cycle.
    float time() const { return run_->cycleTime; }

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    struct Run {
        std::vector<Particle> particles;
        bool playing = false;
        bool emitting = false;
        float cycleTime = 0.0f;
        float emitDebt = 0.0f;
        size_t nextBurst = 0;
        Random random{0};
        bool seeded = false;
    };
    void Spawn();
    int capacity() const;  // maxParticles within the engine's cap
    Transient<Run> run_;
};

}  // namespace engine
