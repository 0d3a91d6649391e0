#pragma once

#include <string>
#include <vector>

namespace game {

// The ways a simulated necromancer can play a whole battle (BattleSetup::strategy), by id; the
// first is the default, which an empty strategy means.
const std::vector<std::string>& BattleStrategies();
// True for an id of BattleStrategies() and for the empty id (the default).
bool IsBattleStrategy(const std::string& id);
// The id an empty strategy stands for.
const std::string& DefaultBattleStrategy();

}  // namespace game
