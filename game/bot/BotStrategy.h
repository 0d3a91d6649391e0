#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How the bot spends: three tastes, so balance figures are not one player's habits.
enum class BotStrategy {
    Greedy,  // "greedy": circles first, whenever one is affordable and there is room
    Level,   // "level": levels first; a circle only when it is cheap beside the next level
    Random,  // "random": any affordable move, drawn at random
};

// Every strategy, the default (greedy) first.
const std::vector<BotStrategy>& AllBotStrategies();
// The strategy an id names ("greedy", "level", "random"; empty: greedy), or none.
std::optional<BotStrategy> ParseBotStrategy(std::string_view id);
std::string_view BotStrategyId(BotStrategy s);
// "greedy, level, random": for messages.
std::string BotStrategyIds();

}  // namespace game
