/*
 * Collects the reward buttons of one fame level: each Add call makes a new button cell and passes
 * it the reward, and the button decides for itself whether it is usable. Initialize has to come
 * before AddItemReward, which passes the stored level on.
 */
#include "game/ui/UI_RewardGroup.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UiCells.h"
#include "game/ui/UI_RewardInfoButton.h"

namespace game {

void UI_RewardGroup::Initialize(int newLevel) {
    level_ = newLevel;
    SetText(LevelText, std::to_string(newLevel));
}

UI_RewardInfoButton* UI_RewardGroup::AddButton() {
    // Without a panel of its own, the group becomes the parent of its buttons.
    return AddCell(RewardPanel ? RewardPanel.get() : transform(), RewardInfoTemplate);
}

void UI_RewardGroup::AddNecromancerReward(const SO_Necromancer* necromancer) {
    if (UI_RewardInfoButton* b = AddButton()) b->Initialize(necromancer);
}

void UI_RewardGroup::AddMinionReward(const SO_Unit* minion) {
    if (UI_RewardInfoButton* b = AddButton()) b->Initialize(minion);
}

void UI_RewardGroup::AddItemReward(const SO_Item* item, int amount) {
    // An item is given the group's level to be measured against, whereas necromancers and minions
    // bring their own requirement.
    if (UI_RewardInfoButton* b = AddButton()) b->Initialize(item, amount, level_);
}

void UI_RewardGroup::Describe(engine::TypeBuilder<UI_RewardGroup>& t) {
    t.Field("LevelText", &UI_RewardGroup::LevelText)
        .Field("RewardInfoTemplate", &UI_RewardGroup::RewardInfoTemplate)
        .Field("RewardPanel", &UI_RewardGroup::RewardPanel);
}

}  // namespace game
