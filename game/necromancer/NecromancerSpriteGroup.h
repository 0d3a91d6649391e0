#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SO_Necromancer;

// The figure of one playable necromancer: shown on the title screen once its fame level is
// reached, glowing when selected, cheering when picked, and moved onto the battlefield for the
// battle it was chosen for.
class NecromancerSpriteGroup : public engine::Behaviour {
public:
    // ---- designer fields ----
    const SO_Necromancer* NecromancerData = nullptr;
    engine::Color HeroGlowColor_Unlocked = engine::Color::white();
    engine::Color HeroGlowColor_Selected = engine::Color::white();
    engine::Ref<engine::GameObject> ClickableObject;  // receives the selection click
    engine::Ref<engine::SpriteRenderer> HeroGlow;
    engine::Ref<engine::SpriteRenderer> CharacterSprite;
    engine::Ref<engine::Animator> SpriteAnimator;
    const engine::AudioClip* SFX_Selection = nullptr;

    bool isUnlocked() const { return isUnlocked_; }
    // Where the figure stood, and how it faced, when it was created.
    engine::Vector3 titleScreenPostiion() const { return titleScreenPostiion_; }
    bool titleScreen_isXFlipped() const { return titleScreen_isXFlipped_; }

    void CheckIsUnlocked();
    void SelectCharacter();
    void DeselectCharacter();
    void UseThisCharacter();
    void ResetCharacterToSelectionScreen();
    void PlayIdleAnimation();
    void PlayHypeAnimation();
    void SetHeroGlowColor(engine::Color newColor);

    void Awake() override;

    static void Describe(engine::TypeBuilder<NecromancerSpriteGroup>& t);

private:
    void SetFlipped(bool flipped);
    void SetClickable(bool shown);

    bool isUnlocked_ = false;
    engine::Vector3 titleScreenPostiion_;
    bool titleScreen_isXFlipped_ = false;
};

}  // namespace game
