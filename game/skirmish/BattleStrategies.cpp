#include "game/skirmish/BattleStrategies.h"

#include <algorithm>

namespace game {

const std::vector<std::string>& BattleStrategies() {
    // "default": the fixed rule of BattleSim (circles while they cost no more than a level,
    // else levels; the rarest card of each offer).
    static const std::vector<std::string> ids = {"default"};
    return ids;
}

const std::string& DefaultBattleStrategy() { return BattleStrategies().front(); }

bool IsBattleStrategy(const std::string& id) {
    const auto& ids = BattleStrategies();
    return id.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace game
