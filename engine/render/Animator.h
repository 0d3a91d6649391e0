#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transient.h"

namespace engine {

class SpriteRenderer;

// Plays the animations of a sprite sheet on a sprite renderer, chosen by bool parameters.
// The rules are tried in order and the first whose parameter is true picks its animation;
// when none holds, defaultAnimation plays. The default rules give the units' states:
// "isAttacking" plays "attack", else "isWalking" plays "walk", else "idle". An animation the
// sheet lacks falls back to the default one, then to the sheet's first frame. A change of
// animation starts it from its first frame. Runs after the frame's updates (LateUpdate), on
// game time unless useUnscaledTime is set.
// The choice is remembered: it is made again only when a parameter changes value or the sheet
// changes, so a frame costs no name lookups. The rules and the default animation are content,
// set before the animator starts.
class Animator final : public Behaviour {
public:
    static void Describe(engine::TypeBuilder<Animator>& t);

    struct Rule {
        std::string parameter;
        std::string animation;
        static void Describe(engine::TypeBuilder<Rule>& t);
    };

    const SpriteSheet* sheet = nullptr;
    Ref<SpriteRenderer> target;  // empty: the sprite renderer on the same object
    std::vector<Rule> rules = {{"isAttacking", "attack"}, {"isWalking", "walk"}};
    std::string defaultAnimation = "idle";
    float speed = 1.0f;
    bool useUnscaledTime = false;

    void SetBool(std::string_view name, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const;

    // The animation playing (empty before the first frame) and its frame index.
    const std::string& currentAnimation() const;
    int currentFrame() const { return state_->frame; }
    // The picture it shows now (null before the first frame). It plays on without a sprite
    // renderer too, for whoever shows its pictures another way (an interface image).
    const Sprite* currentSprite() const { return state_->sprite; }

    void Start() override;
    // Switched on again (a pooled unit or effect), it plays its animation from the first frame.
    void OnEnable() override;
    void LateUpdate() override;
    // Advances by the given seconds and shows the frame (what LateUpdate does each frame).
    void Step(float seconds);

private:
    const SpriteAnimation* Choose() const;
    SpriteRenderer* Target();
    struct State {
        std::vector<std::pair<std::string, bool>> params;
        const SpriteAnimation* playing = nullptr;
        float time = 0.0f;
        int frame = 0;
        const Sprite* sprite = nullptr;
        // What Choose gave for `chosenFrom` and the parameters as they are (stale once a
        // parameter changes).
        const SpriteAnimation* chosen = nullptr;
        const SpriteSheet* chosenFrom = nullptr;
        bool stale = true;
        // The sprite renderer on this object, found once (target empty).
        Ref<SpriteRenderer> own;
    };
    Transient<State> state_;
};

}  // namespace engine
