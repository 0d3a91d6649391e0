#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UI_RewardGroup;
class UI_RewardTrack;

// The renown page: the player's fame level and experience, the essence every battle starts
// with, and the track of fame levels, one group per necromancer (group n for fame level n) with
// the minion types that level brings. Built each time it is shown (then glided to the player's
// level), torn down each time it is hidden.
class UI_RenownRewardPage : public engine::Behaviour {
public:
    // UI - Fame
    engine::Ref<engine::ui::Text> FameLevel;
    engine::Ref<engine::ui::Slider> FameXPBar;
    engine::Ref<engine::ui::Text> FameXP;
    engine::Ref<engine::ui::Text> StartingEssence;
    const UI_RewardGroup* RewardGroupTemplate = nullptr;
    // Content Panel
    engine::Ref<engine::Transform> RewardGroupPanel;
    engine::Ref<UI_RewardTrack> Track;

    void UpdateRenownInfo();
    void PopulateRewardPage();
    void CleanPage();
    void Open();
    void Close();

    const std::vector<engine::Ref<UI_RewardGroup>>& rewardGroups() const { return rewardGroups_; }

    void OnEnable() override;
    void OnDisable() override { CleanPage(); }

    static void Describe(engine::TypeBuilder<UI_RenownRewardPage>& t);

private:
    engine::Routine GlideToPlayerLevel();

    std::vector<engine::Ref<UI_RewardGroup>> rewardGroups_;
};

}  // namespace game
