#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

// Shows one of its sprites, drawn anew (through the world's seeded random numbers) every time
// the object is switched on: gravestones and props that do not all look alike.
class RandomSprite : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> Sprite;
    std::vector<const engine::Sprite*> Sprites;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<RandomSprite>& t);
};

}  // namespace game
