#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/content/Describe.h"

namespace game {

class SO_Unit;

// One offering level of a minion type: the unit type spawned in place of the base type.
class SO_MinionUpgrade : public engine::DataAsset {
public:
    std::string Description;
    const SO_Unit* LevelUpMinion = nullptr;

    static void Describe(engine::TypeBuilder<SO_MinionUpgrade>& t);
};

}  // namespace game
