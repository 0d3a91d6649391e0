#include "game/ui/UI_AffordableButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/mutation/MutationManager.h"
#include "game/necromancer/Player.h"

namespace game {

void UI_AffordableButton::Refresh() {
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    float price = player->currCircleCost;
    if (Price == PriceKind::Reroll) price = player->currRerollCost;
    else if (Price == PriceKind::LevelUp) price = player->currLevelCost;
    else if (Price == PriceKind::MutationReroll) {
        const MutationManager* mm = MutationManager::Instance.get();
        price = mm != nullptr ? static_cast<float>(mm->rerollCost()) : 0.0f;
    }
    affordable_ = player->essence >= price;
    if (engine::ui::Image* face = Background.get()) face->color = affordable_ ? AffordableColor : UnaffordableColor;
    if (engine::GameObject* mark = LockedMark.get()) {
        if (mark->activeSelf() == affordable_) mark->SetActive(!affordable_);
    }
}

void UI_AffordableButton::Describe(engine::TypeBuilder<UI_AffordableButton>& t) {
    t.Field("Price", &UI_AffordableButton::Price)
        .Field("Background", &UI_AffordableButton::Background)
        .Field("LockedMark", &UI_AffordableButton::LockedMark)
        .Field("AffordableColor", &UI_AffordableButton::AffordableColor)
        .Field("UnaffordableColor", &UI_AffordableButton::UnaffordableColor);
}

}  // namespace game
