#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace engine {
struct Sprite;
}

namespace game {

// Describes an offering for the interface (its id, icon, name and text); it has no behaviour of
// its own.
class Offering : public engine::Behaviour {
public:
    std::string UID;
    const engine::Sprite* Icon = nullptr;
    std::string Name;
    std::string Description;

    static void Describe(engine::TypeBuilder<Offering>& t);
};

}  // namespace game
