#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

namespace game {

// A figure that answers a tap with a sound (through the game's throttled sound effects: one
// copy at a time, the oldest replaced).
class UI_MinionClickReaction : public engine::Behaviour {
public:
    // What a binding without an argument plays (bindings pass no sounds of their own).
    const engine::AudioClip* Clip = nullptr;

    void PlayClip(const engine::AudioClip* audioClip);

    static void Describe(engine::TypeBuilder<UI_MinionClickReaction>& t);
};

}  // namespace game
