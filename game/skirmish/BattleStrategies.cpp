/*
 * Offers the bot's strategies to callers as plain string ids, so that a setup's strategy can be
 * listed and checked by name.
 */
#include "game/skirmish/BattleStrategies.h"

#include <algorithm>

#include "game/bot/BotStrategy.h"

namespace game {

// Built on the first call and kept until the program ends, so the references handed out stay
// valid.
const std::vector<std::string>& BattleStrategies() {
    // The bot's ways of spending (game/bot/BotStrategy.h), its default first.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (BotStrategy s : AllBotStrategies()) out.emplace_back(BotStrategyId(s));
        return out;
    }();
    return ids;
}

const std::string& DefaultBattleStrategy() { return BattleStrategies().front(); }

bool IsBattleStrategy(const std::string& id) {
    const auto& ids = BattleStrategies();
    return id.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace game
