/*
 * Gathers one battle's totals plus a small list of records per minion type. Both update calls go
 * through RecordFor, which finds the record or appends a new one and returns null for units that
 * get none; FindMinionGameStats only looks and never adds.
 */
#include "game/flow/GameStats.h"

#include "game/flow/Singleton.h"
#include "game/units/SO_Unit.h"

namespace game {

void GameStats::Awake() { RegisterSingleton(this, Instance); }
void GameStats::OnDestroy() { ClearSingleton(this, Instance); }

MinionGameStats* GameStats::RecordFor(const SO_Unit* minionData) {
    // The necromancer's own unit is never shown as a minion type.
    if (minionData == nullptr || HasAnyTag(minionData->tag, MinionTags::PlayerCharacter)) return nullptr;
    for (auto& [data, stats] : minionGameStatDictionary) {
        if (data == minionData) return &stats;
    }
    minionGameStatDictionary.emplace_back(minionData, MinionGameStats{});
    // Good only until the next new record, as emplace_back may move the elements; both update
    // calls use it at once.
    return &minionGameStatDictionary.back().second;
}

void GameStats::UpdateMinionGameStats_DamageDealt(const SO_Unit* minionData, float amount) {
    if (MinionGameStats* s = RecordFor(minionData)) s->totalDamageDealt += amount;
}

void GameStats::UpdateMinionGameStats_SummonAmount(const SO_Unit* minionData, int amount) {
    if (MinionGameStats* s = RecordFor(minionData)) s->totalSummoned += amount;
}

const MinionGameStats* GameStats::FindMinionGameStats(const SO_Unit* minionData) const {
    for (const auto& [data, stats] : minionGameStatDictionary) {
        if (data == minionData) return &stats;
    }
    return nullptr;
}

void GameStats::ResetGameStats() {
    BattleDuration = 0.0f;
    EssenceGained = 0.0f;
    EssenceSpent = 0.0f;
    TotalKills = 0;
    TotalSummoned = 0;
    // Ends every record pointer FindMinionGameStats has handed out.
    minionGameStatDictionary.clear();
}

}  // namespace game
