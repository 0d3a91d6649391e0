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

// A side fields from 1 to kMaxArmyCount units in all.
inline constexpr int kMaxArmyCount = 5000;
inline constexpr int kMaxTimeLimit = 86400;  // seconds: a day of battle

// Reads "ID=COUNT,ID=COUNT" into `out`; an empty string on success, else what is wrong with it.
// Counts are whole numbers, and the army's total is from 1 to kMaxArmyCount; the same id twice
// adds up.
std::string ParseArmy(std::string_view text, std::vector<ArmyEntry>& out);
// Empty when the army's total is from 1 to kMaxArmyCount, else the reason.
std::string CheckArmySize(const std::vector<ArmyEntry>& army);
// A seed: any whole number a 64-bit seed holds, digits only. The game and the simulator both
// read seeds here.
bool ParseSeed(std::string_view text, uint64_t& out);
// A time limit in seconds: a decimal number above 0 and at most kMaxTimeLimit. Empty on
// success, else the message.
std::string ParseTimeLimit(std::string_view text, float& out);

}  // namespace game
