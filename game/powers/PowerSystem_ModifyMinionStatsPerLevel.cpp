/*
 * Turns the one-time bonus of its base class into a repeated one: activation subscribes to
 * level-ups, CheckLevel picks the levels that count, and OnDestroy unsubscribes.
 */
#include "game/powers/PowerSystem_ModifyMinionStatsPerLevel.h"

#include "engine/content/TypeBuilder.h"
#include "game/necromancer/Player.h"

namespace game {

// The base version is not called, so creating the power adds nothing by itself.
void PowerSystem_ModifyMinionStatsPerLevel::ActivatePower() {
    if (Player* player = Player::Instance.get()) player->OnLevelUp.AddListener(this, [this](int level) { CheckLevel(level); });
}

void PowerSystem_ModifyMinionStatsPerLevel::CheckLevel(int level) {
    // An EveryXLevel of 3 applies at levels 3, 6 and 9. It is tested before the modulo, which
    // would otherwise divide by zero.
    if (level > 0 && EveryXLevel > 0 && level % EveryXLevel == 0) ApplyBonuses();
}

void PowerSystem_ModifyMinionStatsPerLevel::OnDestroy() {
    if (Player* player = Player::Instance.get()) player->OnLevelUp.RemoveListeners(this);
    PowerSystem_ModifyMinionStats::OnDestroy();
}

void PowerSystem_ModifyMinionStatsPerLevel::Describe(engine::TypeBuilder<PowerSystem_ModifyMinionStatsPerLevel>& t) {
    t.Base<PowerSystem_ModifyMinionStats>().Field("EveryXLevel", &PowerSystem_ModifyMinionStatsPerLevel::EveryXLevel).Range(0, 1000);
}

}  // namespace game
