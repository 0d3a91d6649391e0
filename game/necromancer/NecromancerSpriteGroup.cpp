/*
 * Moves one necromancer's figure between the title screen and the battlefield and keeps its glow
 * and animation in step. Awake records the title pose, CheckIsUnlocked shows or hides the figure
 * by fame, and UseThisCharacter and ResetCharacterToSelectionScreen carry it to the battle and
 * back. The reset relies on the pose from Awake, so nothing may move the figure before that.
 */
#include "game/necromancer/NecromancerSpriteGroup.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/units/BattleServices.h"

namespace game {

void NecromancerSpriteGroup::Awake() {
    titleScreenPostiion_ = transform()->position();
    if (const engine::SpriteRenderer* s = CharacterSprite.get()) titleScreen_isXFlipped_ = s->flipX;
}

void NecromancerSpriteGroup::CheckIsUnlocked() {
    if (NecromancerData == nullptr) {
        world().log().Warning(gameObject()->name() + " has no SO_Necromancer assigned!");
        return;
    }
    const Player* player = Player::Instance.get();
    const int fame = player != nullptr ? player->GetActualFameLevel() : 0;
    // Reaching the level exactly is enough: a figure asking for fame 3 appears at 3. Without a
    // player fame counts as 0, which leaves only the figures that ask for none.
    isUnlocked_ = fame >= NecromancerData->UnlockAtFameLevel;
    gameObject()->SetActive(isUnlocked_);
    if (!isUnlocked_) return;
    SetHeroGlowColor(HeroGlowColor_Unlocked);
    PlayIdleAnimation();
}

void NecromancerSpriteGroup::SelectCharacter() {
    PlayHypeAnimation();
    SetHeroGlowColor(HeroGlowColor_Selected);
    battle::PlaySFX(SFX_Selection, 1.0f, 256, 1, true);
}

void NecromancerSpriteGroup::DeselectCharacter() {
    PlayIdleAnimation();
    SetHeroGlowColor(HeroGlowColor_Unlocked);
}

// Without a player or a spawn point the figure stays where it is, but it still faces the unflipped
// way and stops taking clicks.
void NecromancerSpriteGroup::UseThisCharacter() {
    if (const Player* player = Player::Instance.get()) {
        if (const engine::Transform* spot = player->OverlordSpawnPoint.get()) transform()->SetPosition(spot->position());
    }
    SetFlipped(false);
    SetClickable(false);
    PlayIdleAnimation();
}

// Undoes what UseThisCharacter changed: place, facing and clickability.
void NecromancerSpriteGroup::ResetCharacterToSelectionScreen() {
    transform()->SetPosition(titleScreenPostiion_);
    SetFlipped(titleScreen_isXFlipped_);
    SetClickable(true);
    PlayIdleAnimation();
}

void NecromancerSpriteGroup::PlayIdleAnimation() {
    if (engine::Animator* a = SpriteAnimator.get()) {
        // Both flags are set because the cheer raises isAttacking and nothing else lowers it here;
        // without this the figure would go on cheering after it is deselected.
        a->SetBool("isAttacking", false);
        a->SetBool("isWalking", true);
    }
}

void NecromancerSpriteGroup::PlayHypeAnimation() {
    if (engine::Animator* a = SpriteAnimator.get()) a->SetBool("isAttacking", true);
}

void NecromancerSpriteGroup::SetHeroGlowColor(engine::Color newColor) {
    if (engine::SpriteRenderer* glow = HeroGlow.get()) glow->color = newColor;
}

void NecromancerSpriteGroup::SetFlipped(bool flipped) {
    if (engine::SpriteRenderer* s = CharacterSprite.get()) s->flipX = flipped;
}

void NecromancerSpriteGroup::SetClickable(bool shown) {
    if (engine::GameObject* click = ClickableObject.get()) click->SetActive(shown);
}

void NecromancerSpriteGroup::Describe(engine::TypeBuilder<NecromancerSpriteGroup>& t) {
    t.Field("NecromancerData", &NecromancerSpriteGroup::NecromancerData)
        .Field("HeroGlowColor_Unlocked", &NecromancerSpriteGroup::HeroGlowColor_Unlocked)
        .Field("HeroGlowColor_Selected", &NecromancerSpriteGroup::HeroGlowColor_Selected)
        .Field("ClickableObject", &NecromancerSpriteGroup::ClickableObject)
        .Field("HeroGlow", &NecromancerSpriteGroup::HeroGlow)
        .Field("CharacterSprite", &NecromancerSpriteGroup::CharacterSprite)
        .Field("SpriteAnimator", &NecromancerSpriteGroup::SpriteAnimator)
        .Field("SFX_Selection", &NecromancerSpriteGroup::SFX_Selection);
}

}  // namespace game
