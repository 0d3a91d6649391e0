/*
 * Shows one minion type as a button and sends its press to the upgrade page given at setup.
 * Initialize sets the parts that depend on fame, then calls RefreshUpgradeIcons, which can run
 * again alone when the bought level changes. Both read the Player instance at the time of the
 * call.
 */
#include "game/ui/UI_OfferingButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"
#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/necromancer/Player.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/OfferingMarks.h"
#include "game/ui/UI_OfferingUpgrades.h"
#include "game/units/SO_Unit.h"

namespace game {

void UI_OfferingButton::Initialize(const SO_Unit* unitData, UI_OfferingUpgrades* upgradePage) {
    baseMinionData_ = unitData;
    offeringUpgradePage_ = upgradePage;
    if (unitData == nullptr) return;
    const Player* player = Player::Instance.get();
    // Meeting the requirement exactly is enough: level 3 unlocks a type that asks for 3. Without a
    // player, types count as not reached.
    const bool reached = player != nullptr && player->GetActualFameLevel() >= unitData->FameRequirement;
    if (engine::ui::Image* icon = MinionIcon.get()) {
        icon->sprite = unitData->UI_Icon;
        // White leaves the sprite's own colours; black reduces it to a silhouette.
        icon->color = reached ? engine::Color::white() : engine::Color::black();
    }
    if (engine::ui::Button* button = InfoButton.get()) button->interactable = reached;
    // A type the player has not reached yet is not named either: its black shape is a promise.
    SetText(NameText, reached ? unitData->Name : "?");
    RefreshUpgradeIcons();
}

void UI_OfferingButton::RefreshUpgradeIcons() {
    const Player* player = Player::Instance.get();
    // With no player or no type the level counts as 0, so the marks all show as not bought.
    const int level = player != nullptr && baseMinionData_ != nullptr ? player->GetMinionUpgradeLevel(baseMinionData_->Key) : 0;
    for (size_t i = 0; i < UpgradeIcons.size(); ++i) {
        // Icon i stands for level i + 1: at level 2 with three icons, indices 0 and 1 are bought
        // and index 2 is not.
        OfferingMarks::Show(UpgradeIcons[i].get(), static_cast<int>(i) + 1 <= level, BoughtSprite, NotBoughtSprite);
    }
}

void UI_OfferingButton::OnButtonClicked() {
    // Without a page or a type the press has nothing to open and is ignored.
    if (UI_OfferingUpgrades* page = offeringUpgradePage_.get(); page != nullptr && baseMinionData_ != nullptr) {
        page->ShowOfferingUpgrades(baseMinionData_);
    }
}

void UI_OfferingButton::Describe(engine::TypeBuilder<UI_OfferingButton>& t) {
    t.Field("InfoButton", &UI_OfferingButton::InfoButton)
        .Field("MinionIcon", &UI_OfferingButton::MinionIcon)
        .Field("NameText", &UI_OfferingButton::NameText)
        .Field("UpgradeIcons", &UI_OfferingButton::UpgradeIcons)
        .Field("BoughtSprite", &UI_OfferingButton::BoughtSprite)
        .Field("NotBoughtSprite", &UI_OfferingButton::NotBoughtSprite)
        .Method("OnButtonClicked", &UI_OfferingButton::OnButtonClicked);
}

}  // namespace game
