#include "game/units/SO_Unit.h"

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/units/Unit.h"

namespace game {

const SO_Unit* SO_Unit::GetUnitDataWithUpgrades() const {
    if (Upgrades.empty()) return this;
    Player* player = Player::Instance.get();
    if (player == nullptr) return this;
    int level = player->GetMinionUpgradeLevel(Key);
    if (level <= 0) return this;
    if (static_cast<int>(Upgrades.size()) >= level) {
        const SO_MinionUpgrade* upgrade = Upgrades[static_cast<size_t>(level - 1)];
        if (upgrade != nullptr && upgrade->LevelUpMinion != nullptr) return upgrade->LevelUpMinion;
        return this;
    }
    player->world().log().Warning(engine::Format("Minion upgrade list [{0}] is less than actual upgrade count stored [{1}]!",
                                                 static_cast<int>(Upgrades.size()), level));
    return this;
}

void SO_Unit::Describe(engine::TypeBuilder<SO_Unit>& t) {
    t.Field("Key", &SO_Unit::Key)
        .Field("Name", &SO_Unit::Name)
        .Field("UnitTemplate", &SO_Unit::UnitTemplate)
        .Field("tag", &SO_Unit::tag)
        .Field("Upgrades", &SO_Unit::Upgrades);
}

}  // namespace game
