#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One line of an army: a unit id and how many of it.
struct ArmyEntry {
    std::string id;
    int count = 0;
};

// What a skirmish is asked to fight.
struct SkirmishSetup {
    std::vector<ArmyEntry> player;
    std::vector<ArmyEntry> enemy;
    uint64_t seed = 1;
    float timeLimit = 300.0f;  // battle seconds
    bool json = false;
};

// Reads "ID=COUNT,ID=COUNT" into `out`; an empty string on success, else what is wrong with it.
// Counts are whole numbers from 1 to kMaxArmyCount; the same id twice adds up.
std::string ParseArmy(std::string_view text, std::vector<ArmyEntry>& out);
inline constexpr int kMaxArmyCount = 5000;

// Reads the skirmish command's arguments (after the word "skirmish"). Empty on success.
std::string ParseSkirmishArguments(const std::vector<std::string>& args, SkirmishSetup& out);
std::string SkirmishUsage();

}  // namespace game
