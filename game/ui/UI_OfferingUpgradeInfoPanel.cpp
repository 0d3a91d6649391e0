/*
 * Fills one level line of the offering page with its number, its description and a mark picked by
 * the bought flag; Initialize ends in SetUpgradeStatus, so the mark can also be changed later
 * without rewriting the texts.
 */
#include "game/ui/UI_OfferingUpgradeInfoPanel.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"
#include "engine/core/Format.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/OfferingMarks.h"

namespace game {

void UI_OfferingUpgradeInfoPanel::Initialize(int level, const std::string& desc, bool isUpgraded) {
    // The caller passes levels counted from 1, so the first line reads "LV 1".
    SetText(UpgradeLevelText, engine::Format("LV {0}", level));
    SetText(UpgradeDescText, desc);
    SetUpgradeStatus(isUpgraded);
}

void UI_OfferingUpgradeInfoPanel::SetUpgradeStatus(bool isUpgraded) {
    OfferingMarks::Show(UpgradeIcon.get(), isUpgraded, BoughtSprite, NotBoughtSprite);
}

void UI_OfferingUpgradeInfoPanel::Describe(engine::TypeBuilder<UI_OfferingUpgradeInfoPanel>& t) {
    t.Field("UpgradeLevelText", &UI_OfferingUpgradeInfoPanel::UpgradeLevelText)
        .Field("UpgradeDescText", &UI_OfferingUpgradeInfoPanel::UpgradeDescText)
        .Field("UpgradeIcon", &UI_OfferingUpgradeInfoPanel::UpgradeIcon)
        .Field("BoughtSprite", &UI_OfferingUpgradeInfoPanel::BoughtSprite)
        .Field("NotBoughtSprite", &UI_OfferingUpgradeInfoPanel::NotBoughtSprite);
}

}  // namespace game
