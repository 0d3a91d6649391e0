/*
 * Emits, moves, ages and draws particles whose positions are kept in world space, so those already
 * born do not follow the transform. LateUpdate feeds Simulate, which advances the living first and
 * then runs the emission clock; bursts and the steady rate both reach Spawn through Emit. In the
 * shared run state, emitting allows timed births, while playing also covers the time until a
 * one-shot effect's last particle has died.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleSystem::Burst::Describe(TypeBuilder<Burst>& t) {
    t.Field("time", &Burst::time).Range(ranges::kSeconds).Field("count", &Burst::count).Range(0, kMaxParticles);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Base<Renderable>()
        .Field("duration", &ParticleSystem::duration).Range(ranges::kSeconds)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime).Range(ranges::kSeconds)
        .Field("startSpeed", &ParticleSystem::startSpeed).Range(-100, 100)
        .Field("startSize", &ParticleSystem::startSize).Range(ranges::kDistance)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("rateOverTime", &ParticleSystem::rateOverTime).Range(0, 100'000)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("emissionRadius", &ParticleSystem::emissionRadius).Range(ranges::kDistance)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("endSizeScale", &ParticleSystem::endSizeScale).Range(0, 100)
        .Field("maxParticles", &ParticleSystem::maxParticles).Range(0, kMaxParticles)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", [](ParticleSystem& p) { p.Stop(); })
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
    if (!run_->seeded) {
        // Multiplying by an odd constant is one-to-one in 64 bits, so different seeds stay
        // different.
        run_->random.Seed(world().GetSystem<RenderSystem>().NextEffectSeed() * 0x9E3779B97F4A7C15ull);
        run_->seeded = true;
    }
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    Run& r = *run_;
    // No effect while still emitting. A one-shot effect that has stopped emitting starts a new
    // cycle and keeps the particles still alive.
    if (r.playing && r.emitting) return;
    r.playing = true;
    r.emitting = true;
    r.cycleTime = 0.0f;
    r.emitDebt = 0.0f;
    r.nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    // Without clear, the particles left go on moving and ageing in Simulate, which does not look
    // at playing for them.
    run_->playing = false;
    run_->emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { run_->particles.clear(); }

int ParticleSystem::capacity() const { return std::clamp(maxParticles, 0, kMaxParticles); }

void ParticleSystem::Emit(int count) {
    // With room for 100 and 95 alive, a request for 20 makes 5. A negative result, as when
    // maxParticles was lowered below the number alive, makes none.
    count = std::min(count, capacity() - particleCount());
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Run& r = *run_;
    if (static_cast<int>(r.particles.size()) >= capacity()) return;
    Vector3 origin = transform()->position();
    Vector2 offset = r.random.insideUnitCircle() * emissionRadius;
    // Particles fly outwards from the centre through their starting point. An offset of almost no
    // length, as with an emissionRadius of 0, has no direction, so a random one is used.
    Vector2 dir = offset.sqrMagnitude() > 1e-8f ? offset.normalized() : r.random.onUnitCircle();
    r.particles.push_back({Vector2{origin.x, origin.y} + offset, dir * startSpeed, 0.0f,
                           std::max(startLifetime, 1e-3f), startSize, startColor});
}

void ParticleSystem::LateUpdate() {
    const Time& t = world().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Simulate(float seconds) {
    Run& r = *run_;
    if (seconds < 0.0f) seconds = 0.0f;
    // Age and move what is alive first, so particles born in this step start fresh.
    for (Particle& p : r.particles) {
        p.age += seconds;
        // Velocity changes before position and so already counts in this step: from rest, a
        // gravity of -10 over 0.1 seconds gives a speed of -1 and a move of -0.1.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Done before emission, so the dead free their room under capacity for this step's births. It
    // also keeps age below lifetime for Draw.
    std::erase_if(r.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (r.playing && r.emitting && seconds > 0.0f) {
        float remaining = seconds;
        const float cycle = std::max(duration, 1e-3f);
        // A long step is cut where a cycle ends, so each cycle it spans gets its bursts: with a
        // duration of 1 and cycleTime at 0.8, 0.5 seconds run as 0.2 and then 0.3.
        while (remaining > 0.0f && r.emitting) {
            float step = std::min(remaining, cycle - r.cycleTime);
            float end = r.cycleTime + step;
            // The list must be in ascending time, because an entry not yet due holds back those
            // after it. One timed beyond the cycle's end is not reached.
            while (r.nextBurst < bursts.size() && bursts[r.nextBurst].time <= end) {
                Emit(bursts[r.nextBurst].count);
                ++r.nextBurst;
            }
            // Never more due than a full system holds, whatever the rate.
            r.emitDebt = std::clamp(r.emitDebt + rateOverTime * step, 0.0f, static_cast<float>(kMaxParticles));
            // The fraction carries over: a rate of 10 over 0.25 seconds owes 2.5, so 2 are born
            // and 0.5 stays; the next such step makes 3.
            int n = static_cast<int>(r.emitDebt);
            r.emitDebt -= static_cast<float>(n);
            Emit(n);
            r.cycleTime = end;
            remaining -= step;
            // The tolerance ends the cycle even when rounding leaves the sum just short of it.
            if (r.cycleTime >= cycle - 1e-6f) {
                if (looping) {
                    r.cycleTime = 0.0f;
                    r.nextBurst = 0;
                } else {
                    r.emitting = false;
                }
            }
        }
    }
    if (r.playing && !r.emitting && r.particles.empty()) r.playing = false;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    const Run& r = *run_;
    if (r.particles.empty()) return;
    const std::shared_ptr<const Image>* tex = &ctx.system.dotTexture();
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite != nullptr && sprite->image) {
        tex = &sprite->image;
        float iw = static_cast<float>(sprite->image->width), ih = static_cast<float>(sprite->image->height);
        uvMin = {static_cast<float>(sprite->x) / iw, static_cast<float>(sprite->y) / ih};
        uvMax = {static_cast<float>(sprite->x + sprite->width) / iw, static_cast<float>(sprite->y + sprite->height) / ih};
    }
    for (const Particle& p : r.particles) {
        float life = p.age / p.lifetime;
        Color c = p.color;
        if (fadeOut) c.a *= 1.0f - life;
        Pixel px = Pixel::FromColor(c);
        if (px.a == 0) continue;
        // The scale runs evenly from 1 at birth to endSizeScale at death: a size of 2 with an end
        // scale of 0.5 is 1.5 at half its life, so half is 0.75.
        float half = p.size * Mathf::LerpUnclamped(1.0f, endSizeScale, life) * 0.5f;
        if (half <= 0.0f) continue;
        Vector2 corners[4] = {p.position + Vector2{-half, -half}, p.position + Vector2{half, -half},
                              p.position + Vector2{half, half}, p.position + Vector2{-half, half}};
        // The lower corners take the larger v, since v grows down the image while world y grows
        // upwards.
        Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
        Pixel colors[4] = {px, px, px, px};
        ctx.AddWorldQuad(*tex, corners, uvs, colors);
    }
}

}  // namespace engine
