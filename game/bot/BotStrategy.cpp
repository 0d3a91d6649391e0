/*
 * Maps each bot strategy to a text id and back; parsing and listing walk the same strategy list
 * and take their spelling from BotStrategyId, so the two agree.
 */
#include "game/bot/BotStrategy.h"

namespace game {

const std::vector<BotStrategy>& AllBotStrategies() {
    static const std::vector<BotStrategy> all = {BotStrategy::Greedy, BotStrategy::Level, BotStrategy::Random};
    return all;
}

std::optional<BotStrategy> ParseBotStrategy(std::string_view id) {
    // No id means the default, while an unknown id gives nullopt.
    if (id.empty()) return BotStrategy::Greedy;
    for (BotStrategy s : AllBotStrategies()) {
        if (BotStrategyId(s) == id) return s;
    }
    return std::nullopt;
}

std::string_view BotStrategyId(BotStrategy s) {
    switch (s) {
        case BotStrategy::Greedy: return "greedy";
        case BotStrategy::Level: return "level";
        case BotStrategy::Random: return "random";
    }
    return "greedy";
}

std::string BotStrategyIds() {
    std::string out;
    for (BotStrategy s : AllBotStrategies()) out += (out.empty() ? "" : ", ") + std::string(BotStrategyId(s));
    return out;
}

}  // namespace game
