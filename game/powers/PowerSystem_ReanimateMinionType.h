#pragma once

#include <cstdint>
#include <deque>

#include "engine/content/Describe.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "game/powers/PowerSystem.h"
#include "game/units/UnitTypes.h"

namespace game {

class SO_Unit;
class Unit;
class VFX;

// A fallen minion to be raised: its type and where it died.
struct ReanimateUnitData {
    const SO_Unit* unitData = nullptr;
    engine::Vector2 unitPosition{};
    ReanimateUnitData() = default;
    ReanimateUnitData(const SO_Unit* data, engine::Vector2 position) : unitData(data), unitPosition(position) {}
};

// The fallen rise again: a minion sharing a tag with MinionTagsToReanimate that dies may come
// back where it fell half a second later, with a chance of ReanimateChancePerXLevel for every
// EveryXLevels necromancer levels (in 101: a draw from 0 to 100 at most that number). Raised in
// the order they fell.
class PowerSystem_ReanimateMinionType : public PowerSystem {
public:
    int32_t ReanimateChancePerXLevel = 1;
    int32_t EveryXLevels = 10;
    MinionTags MinionTagsToReanimate = MinionTags::None;
    const VFX* ReanimateVFX = nullptr;

    void ActivatePower() override;
    void OnMinionDeath(Unit* u);
    void OnGameEnded();
    void OnDestroy() override;
    // The number a draw from 0 to 100 must not exceed, at a necromancer level (0: never).
    int Threshold(int necromancerLevel) const;
    size_t waiting() const { return queue_.size(); }

    static void Describe(engine::TypeBuilder<PowerSystem_ReanimateMinionType>& t);

private:
    engine::Routine ReanimateMinion();

    std::deque<ReanimateUnitData> queue_;
    engine::ListenerId gameEnd_{};
};

}  // namespace game
