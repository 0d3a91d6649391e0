#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "game/powers/PowerSystem_ModifyMinionStats.h"

namespace game {

// The same seven contributions, added again at every EveryXLevel-th level-up (never with an
// EveryXLevel of 0). The level-up comes before its offer, so the offer shows the new totals.
class PowerSystem_ModifyMinionStatsPerLevel : public PowerSystem_ModifyMinionStats {
public:
    int32_t EveryXLevel = 1;

    void ActivatePower() override;
    void CheckLevel(int level);
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<PowerSystem_ModifyMinionStatsPerLevel>& t);
};

}  // namespace game
