#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace engine {
struct Sprite;
}

namespace game {

class SO_Power;

// One playable necromancer: its name and title, its portrait, the power it brings into every
// battle and the fame level from which it can be chosen.
class SO_Necromancer : public engine::DataAsset {
public:
    std::string UID;
    std::string Name;
    std::string Title;
    const engine::Sprite* Icon = nullptr;
    const SO_Power* PowerData = nullptr;
    int UnlockAtFameLevel = 0;

    static void Describe(engine::TypeBuilder<SO_Necromancer>& t);
};

}  // namespace game
