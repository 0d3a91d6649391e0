#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Image.h"

namespace engine {
struct Sprite;
}

namespace game {

// How an offering level is marked: yellow when bought, grey when not; with a picture for each
// (a filled and a hollow mark) the two differ in shape as well, not by colour alone.
struct OfferingMarks {
    static constexpr engine::Color Bought() { return engine::Color::FromBytes(255, 235, 4); }
    static constexpr engine::Color NotBought() { return engine::Color{0.5f, 0.5f, 0.5f, 1.0f}; }

    static void Show(engine::ui::Image* mark, bool bought, const engine::Sprite* boughtSprite,
                     const engine::Sprite* notBoughtSprite) {
        if (mark == nullptr) return;
        mark->color = bought ? Bought() : NotBought();
        const engine::Sprite* sprite = bought ? boughtSprite : notBoughtSprite;
        if (sprite != nullptr) mark->sprite = sprite;
    }
};

}  // namespace game
