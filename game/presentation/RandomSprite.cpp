/*
 * Picks a random sprite for its renderer on each enable, and leaves the renderer as it is when the
 * list is empty.
 */
#include "game/presentation/RandomSprite.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void RandomSprite::OnEnable() {
    engine::SpriteRenderer* renderer = Sprite.get();
    if (renderer == nullptr || Sprites.empty()) return;
    // The upper bound is excluded, so three sprites give an index from 0 to 2.
    renderer->sprite = Sprites[static_cast<size_t>(world().random().Range(0, static_cast<int>(Sprites.size())))];
}

void RandomSprite::Describe(engine::TypeBuilder<RandomSprite>& t) {
    t.Field("Sprite", &RandomSprite::Sprite).Field("Sprites", &RandomSprite::Sprites);
}

}  // namespace game
