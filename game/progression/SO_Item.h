#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace engine {
struct Sprite;
}

namespace game {

// Something the player can own or pay with, as the interface shows it: an artifact, a currency
// (skulls), an artifact slot. Its Key is the id it is unlocked and pooled under.
class SO_Item : public engine::DataAsset {
public:
    std::string Key;
    std::string Name;
    const engine::Sprite* Icon = nullptr;
    std::string Description;

    static void Describe(engine::TypeBuilder<SO_Item>& t);
};

}  // namespace game
