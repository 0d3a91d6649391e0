#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"

namespace wightmoor {

// The showcase's pictures, drawn in code as palette rows until the content layer loads
// sprite files. Units have the animations "idle", "walk" and "attack" (two frames each).
struct ShowcaseArt {
    std::shared_ptr<engine::SpriteSheet> zombie;
    std::shared_ptr<engine::SpriteSheet> knight;
    std::shared_ptr<engine::SpriteSheet> grave;
    std::shared_ptr<engine::SpriteSheet> grass;
    std::shared_ptr<engine::SpriteSheet> wall;
    std::shared_ptr<engine::SpriteSheet> skull;
    std::vector<std::string> problems;  // malformed rows or colours (empty when all is well)

    static ShowcaseArt Make();
};

}  // namespace wightmoor
