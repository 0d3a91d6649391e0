/*
 * Polls the price selected by Price against the player's essence and sets the button's face and
 * padlock to match. Refresh runs from OnEnable and LateUpdate, so nothing has to notify the button
 * when essence, price or the interactable flag changes. Without a player the last look stays.
 */
#include "game/ui/UI_AffordableButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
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
    // Having exactly the price is enough: 50 essence covers a price of 50. This tells of essence
    // alone, so a held-back button can be affordable() and still look out of reach.
    affordable_ = player->essence >= price;
    // A button held back (the first battle's guide locks what it is not about yet) looks the
    // same as one out of reach.
    const engine::ui::Button* button = GetComponent<engine::ui::Button>();
    const bool usable = affordable_ && (button == nullptr || button->interactable);
    if (engine::ui::Image* face = Background.get()) face->color = usable ? AffordableColor : UnaffordableColor;
    if (engine::GameObject* mark = LockedMark.get()) {
        // The mark belongs on screen exactly when the button is not usable, so equal flags mean it
        // is out of step; otherwise SetActive is skipped.
        if (mark->activeSelf() == usable) mark->SetActive(!usable);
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
