/*
 * Plays the boss's death and then ends the battle as a win. OnEnable rewinds the sequence and
 * starts the sound, but the clock stands still until Initialize has supplied the sprite. Update
 * then shrinks the object, spawns the end effect once and, after the effect's own time, sets the
 * game state.
 */
#include "game/waves/BossDeath.h"

#include <algorithm>

#include "engine/content/FieldRange.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/factory/VFX.h"
#include "game/flow/GameManager.h"
#include "game/units/BattleServices.h"

namespace game {

void BossDeath::Describe(engine::TypeBuilder<BossDeath>& t) {
    t.Field("AnimationDuration", &BossDeath::AnimationDuration).Range(engine::ranges::kSeconds)
        .Field("VFXDuration", &BossDeath::VFXDuration).Range(engine::ranges::kSeconds)
        .Field("DeathSound", &BossDeath::DeathSound)
        .Field("EndVFX", &BossDeath::EndVFX)
        .Field("BossSprite", &BossDeath::BossSprite);
}

// Shrinks linearly from 1 to 0.1: halfway through a 2 s animation, at 1 s, the scale is 0.55. A
// duration of zero or less gives the end size without dividing.
float BossDeath::ShrinkScale(float timer, float animationDuration) {
    if (animationDuration <= 0.0f) return 0.1f;
    const float t = std::clamp(timer / animationDuration, 0.0f, 1.0f);
    return 1.0f - 0.9f * t;
}

void BossDeath::OnEnable() {
    timer = 0.0f;
    hasEnded = false;
    animationEnded = false;
    finalDuration = AnimationDuration + VFXDuration;
    const engine::Vector3 s = transform()->localScale();
    // An earlier run leaves the scale at 0.1, so x and y start again from 1.
    transform()->SetLocalScale({1.0f, 1.0f, s.z});
    battle::PlaySFX(DeathSound, 1.0f, 256, 1, true);
}

void BossDeath::Initialize(const engine::Sprite* newBossSprite) {
    if (engine::SpriteRenderer* sprite = BossSprite.get()) sprite->sprite = newBossSprite;
    hasInitialized = true;
}

void BossDeath::Update() {
    if (!hasInitialized || hasEnded) return;
    timer += world().time().deltaTime;
    // Runs before the end check, so even one long frame that passes both durations spawns the
    // effect before the win is declared.
    UpdateAnimation();
    if (timer >= finalDuration) {
        hasEnded = true;
        if (GameManager* gm = GameManager::Instance.get()) gm->SetGameState(GameState::GameEndWin);
    }
}

void BossDeath::UpdateAnimation() {
    if (animationEnded) return;
    const engine::Vector3 s = transform()->localScale();
    if (timer < AnimationDuration) {
        const float scale = ShrinkScale(timer, AnimationDuration);
        transform()->SetLocalScale({scale, scale, s.z});
        return;
    }
    animationEnded = true;
    transform()->SetLocalScale({0.1f, 0.1f, s.z});
    const engine::Vector3 p = transform()->position();
    battle::SpawnVFX(EndVFX, {p.x, p.y}, 1.0f);
}

}  // namespace game
