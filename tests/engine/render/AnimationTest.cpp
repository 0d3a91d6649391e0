#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

using engine::Pixel;

namespace {

// Frames 0-1 idle, 2-3 walk, 4-5 attack; each frame has its own colour.
struct AnimatorFixture : RenderFixture {
    engine::SpriteSheet& sheet;
    engine::Animator* anim;
    engine::SpriteRenderer* sr;
    explicit AnimatorFixture(bool withAttack = true)
        : sheet(Sheet({{10, 0, 0, 255}, {11, 0, 0, 255}, {20, 0, 0, 255}, {21, 0, 0, 255}, {30, 0, 0, 255}, {31, 0, 0, 255}})) {
        auto add = [&](const char* name, int a, int b) {
            engine::SpriteAnimation an;
            an.name = name;
            an.frames = {sheet.frames[static_cast<size_t>(a)].get(), sheet.frames[static_cast<size_t>(b)].get()};
            an.framesPerSecond = 4;
            sheet.animations.push_back(an);
        };
        add("idle", 0, 1);
        add("walk", 2, 3);
        if (withAttack) add("attack", 4, 5);
        sr = Sprite(nullptr, {0, 0, 0});
        anim = sr->gameObject()->AddComponent<engine::Animator>();
        anim->sheet = &sheet;
    }
    int Shown() const { return sr->sprite ? sr->sprite->x / 16 : -1; }
};

}  // namespace

TEST(Animator, BoolParametersChooseTheAnimation) {
    struct Case {
        bool walking, attacking, sheetHasAttack;
        const char* animation;
        int firstFrame;
    };
    const std::vector<Case> cases = {
        {false, false, true, "idle", 0},
        {true, false, true, "walk", 2},
        {false, true, true, "attack", 4},
        {true, true, true, "attack", 4},   // attacking wins over walking
        {false, true, false, "idle", 0},   // a missing animation falls back to the default
    };
    for (const Case& c : cases) {
        AnimatorFixture f(c.sheetHasAttack);
        f.anim->SetBool("isWalking", c.walking);
        f.anim->SetBool("isAttacking", c.attacking);
        f.world.Frame(0.01);
        EXPECT_EQ(f.anim->currentAnimation(), c.animation) << c.walking << c.attacking;
        EXPECT_EQ(f.Shown(), c.firstFrame) << c.walking << c.attacking;
        EXPECT_EQ(f.anim->GetBool("isWalking"), c.walking);
    }
}

TEST(Animator, PlaysOnGameTimeAndRestartsOnAChange) {
    AnimatorFixture f;
    f.anim->SetBool("isWalking", true);
    f.world.Frame(0.01);
    EXPECT_EQ(f.Shown(), 2);
    f.world.Frame(0.25);  // 4 frames a second: the second frame
    EXPECT_EQ(f.Shown(), 3);
    f.world.Frame(0.25);  // loops
    EXPECT_EQ(f.Shown(), 2);
    f.world.time().timeScale = 0;  // paused: holds its frame
    f.world.RunFrames(30, 0.1);
    EXPECT_EQ(f.Shown(), 2);
    f.world.time().timeScale = 1;
    f.world.Frame(0.25);
    f.anim->SetBool("isWalking", false);
    f.world.Frame(0.01);  // idle starts at its first frame
    EXPECT_EQ(f.Shown(), 0);
    EXPECT_EQ(f.anim->currentFrame(), 0);
    // An interface animator runs on real time through a pause.
    f.anim->useUnscaledTime = true;
    f.world.time().timeScale = 0;
    f.world.Frame(0.25);
    EXPECT_EQ(f.Shown(), 1);
}

TEST(Animator, FollowsANewSheetAndANewSpriteRendererAsItDidEachFrame) {
    AnimatorFixture f;
    f.anim->SetBool("isWalking", true);
    f.world.Frame(0.01);
    EXPECT_EQ(f.Shown(), 2);
    f.anim->SetBool("isWalking", true);  // the same value: the walk goes on
    f.world.Frame(0.25);
    EXPECT_EQ(f.Shown(), 3);
    // Another sheet: its own walk, from its first frame.
    engine::SpriteSheet& other = f.Sheet({{40, 0, 0, 255}, {41, 0, 0, 255}});
    engine::SpriteAnimation walk;
    walk.name = "walk";
    walk.frames = {other.frames[1].get(), other.frames[0].get()};
    walk.framesPerSecond = 4;
    other.animations.push_back(walk);
    f.anim->sheet = &other;
    f.world.Frame(0.01);
    EXPECT_EQ(f.sr->sprite, other.frames[1].get());
    // The object's sprite renderer replaced: the animator drives the new one.
    engine::GameObject* go = f.sr->gameObject();
    engine::Destroy(f.sr);  // gone for references at once
    f.sr = go->AddComponent<engine::SpriteRenderer>();
    f.world.Frame(0.25);
    EXPECT_EQ(f.sr->sprite, other.frames[0].get());
    f.anim->SetBool("isWalking", false);  // no idle in this sheet: its first frame
    f.world.Frame(0.01);
    EXPECT_EQ(f.sr->sprite, other.frames[0].get());
    EXPECT_EQ(f.anim->currentAnimation(), "");
}

TEST(ParticleSystem, BurstsContinuousEmissionAndLifetime) {
    RenderFixture f;
    auto* go = f.world.CreateGameObject("Effect");
    go->transform()->SetPosition({2, 3, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 10;
    ps->bursts = {{0.0f, 5}, {0.5f, 7}};
    ps->startLifetime = 0.3f;
    ps->emissionRadius = 1.0f;
    ps->startSpeed = 0.0f;
    EXPECT_TRUE(ps->isPlaying());
    f.world.Frame(0.1);  // the first burst and one continuous particle
    EXPECT_EQ(ps->particleCount(), 6);
    f.world.Frame(0.15);
    EXPECT_EQ(ps->particleCount(), 7);
    f.world.Frame(0.1);
    EXPECT_EQ(ps->particleCount(), 8);
    f.world.Frame(0.1);  // the first six have died (0.35 s old)
    EXPECT_EQ(ps->particleCount(), 3);
    f.world.Frame(0.1);  // the second burst at 0.5 s
    EXPECT_GE(ps->particleCount(), 8);
    f.world.RunFrames(5, 0.1);  // past the duration: no more emission, the last still fly
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    f.world.RunFrames(5, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Emit works without playing; Play restarts the cycle; Stop ends emission at once.
    ps->startLifetime = 5;
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();
    f.world.Frame(0.01);
    EXPECT_EQ(ps->particleCount(), 9);
    ps->Stop();
    f.world.RunFrames(10, 0.1);
    EXPECT_EQ(ps->particleCount(), 9);
    EXPECT_FALSE(ps->isPlaying());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, LoopsStaysWithinItsCapAndDrawsStartColour) {
    RenderFixture f;
    auto* go = f.world.CreateGameObject("Effect");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 3}};
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    ps->fadeOut = false;
    ps->startSize = 2;
    ps->startColor = engine::Color::green();
    ps->maxParticles = 5;
    f.world.RunFrames(4, 0.25);  // bursts at 0 and 0.5 s: 6 asked for, capped at 5
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(f.At({0, 0}), (Pixel{0, 255, 0, 255}));
    // The sparks come from the effect's own generator: the game's random numbers are untouched.
    engine::World plain(engine::WorldOptions{.logEcho = false});
    EXPECT_EQ(f.world.random().NextU64(), plain.random().NextU64());
}

TEST(ParticleSystem, DataCannotGrowItPastTheEnginesCap) {
    // A designer's 1e9 (particles, rate, a burst) fills the engine's cap and no more, at once.
    RenderFixture f;
    auto* ps = f.world.CreateGameObject("Effect")->AddComponent<engine::ParticleSystem>();
    ps->maxParticles = 1'000'000'000;
    ps->rateOverTime = 1e12f;
    ps->bursts = {{0.0f, 2'000'000'000}};
    ps->startLifetime = 60;
    f.world.RunFrames(3, 0.02);
    EXPECT_EQ(ps->particleCount(), engine::ParticleSystem::kMaxParticles);
    ps->Emit(2'000'000'000);
    EXPECT_EQ(ps->particleCount(), engine::ParticleSystem::kMaxParticles);
}

TEST(Animator, SwitchedOnAgainItStartsItsAnimationOver) {
    AnimatorFixture f;
    f.anim->SetBool("isWalking", true);
    f.world.Frame(0.01);
    f.world.Frame(0.25);
    ASSERT_EQ(f.Shown(), 3);
    f.sr->gameObject()->SetActive(false);  // pooled
    f.sr->gameObject()->SetActive(true);
    f.world.Frame(0.01);
    EXPECT_EQ(f.Shown(), 2);
}
