#pragma once

#include <utility>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class SO_Unit;

struct MinionGameStats {
    float totalDamageDealt = 0.0f;
    int totalSummoned = 0;
};

// The numbers of one battle that the results page shows and turns into rewards. Reset at every
// battle start and when the results page is left.
class GameStats : public engine::Behaviour {
public:
    inline static engine::Ref<GameStats> Instance;

    float BattleDuration = 0.0f;
    float EssenceGained = 0.0f;
    float EssenceSpent = 0.0f;
    int TotalKills = 0;
    int TotalSummoned = 0;
    // Per minion data asset (the upgraded one a unit was spawned with), in order of first use.
    std::vector<std::pair<const SO_Unit*, MinionGameStats>> minionGameStatDictionary;

    void UpdateMinionGameStats_DamageDealt(const SO_Unit* minionData, float amount);
    void UpdateMinionGameStats_SummonAmount(const SO_Unit* minionData, int amount);
    void ResetGameStats();
    // The record of a minion type, or null when it has none.
    const MinionGameStats* FindMinionGameStats(const SO_Unit* minionData) const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<GameStats>&) {}

private:
    MinionGameStats* RecordFor(const SO_Unit* minionData);
};

}  // namespace game
