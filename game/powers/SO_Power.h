#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace game {

class PowerSystem;

// A necromancer's power as the designers describe it: its name and the text shown for it, and
// the template whose PowerSystem component is created at the start of every battle.
class SO_Power : public engine::DataAsset {
public:
    std::string UID;
    std::string Name;
    std::string Description;
    const PowerSystem* PowerTemplate = nullptr;

    static void Describe(engine::TypeBuilder<SO_Power>& t);
};

}  // namespace game
