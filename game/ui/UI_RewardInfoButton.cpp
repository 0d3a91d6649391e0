/*
 * Holds one reward and links it to the title page's panel. Each Initialize overload stores its own
 * pointer and clears the other two, so a reused button never answers for an earlier reward; it
 * then sets the icon and glow and compares the player's fame with the required level. A click
 * later picks the panel overload by whichever pointer is set.
 */
#include "game/ui/UI_RewardInfoButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/progression/SO_Item.h"
#include "game/ui/UI_RewardInfo.h"
#include "game/ui/UI_TitleScreen.h"
#include "game/units/SO_Unit.h"

namespace game {

void UI_RewardInfoButton::Initialize(const SO_Necromancer* necromancer) {
    necromancerData_ = necromancer;
    minionData_ = nullptr;
    itemData_ = nullptr;
    // With null the button is left holding no reward, and its icon, glow and usable state stay as
    // they were.
    if (necromancer == nullptr) return;
    if (engine::ui::Image* icon = RewardIcon.get()) icon->sprite = necromancer->Icon;
    if (engine::ui::Image* glow = HeroGlow.get()) glow->gameObject()->SetActive(true);
    SetReachable(necromancer->UnlockAtFameLevel);
}

void UI_RewardInfoButton::Initialize(const SO_Unit* minion) {
    necromancerData_ = nullptr;
    minionData_ = minion;
    itemData_ = nullptr;
    if (minion == nullptr) return;
    if (engine::ui::Image* icon = RewardIcon.get()) icon->sprite = minion->UnitSprite;
    if (engine::ui::Image* glow = HeroGlow.get()) glow->gameObject()->SetActive(false);
    SetReachable(minion->FameRequirement);
}

void UI_RewardInfoButton::Initialize(const SO_Item* item, int amount, int level) {
    necromancerData_ = nullptr;
    minionData_ = nullptr;
    itemData_ = item;
    // The amount is kept for the click, where the panel uses it to tell skulls from an artifact.
    // The other overloads leave it alone, since it is read only when itemData_ is set.
    itemAmount_ = amount;
    if (item == nullptr) return;
    if (engine::ui::Image* icon = RewardIcon.get()) icon->sprite = item->Icon;
    if (engine::ui::Image* glow = HeroGlow.get()) glow->gameObject()->SetActive(false);
    SetReachable(level);
}

void UI_RewardInfoButton::SetReachable(int level) {
    const Player* player = Player::Instance.get();
    const int fame = player != nullptr ? player->GetActualFameLevel() : 0;
    // Reaching the level exactly is enough: fame 3 opens a level 3 reward and fame 2 does not.
    // Without a player fame counts as 0, so only rewards of level 0 or below are usable. The check
    // runs once per Initialize, so a later rise in fame does not update the button.
    if (fame < level) DisableInfoButton();
    else EnableInfoButton();
}

void UI_RewardInfoButton::EnableInfoButton() {
    if (engine::ui::Button* b = InfoButton.get()) b->interactable = true;
    if (engine::ui::Image* icon = RewardIcon.get()) icon->color = engine::Color::white();
}

void UI_RewardInfoButton::DisableInfoButton() {
    if (engine::ui::Button* b = InfoButton.get()) b->interactable = false;
    if (engine::ui::Image* icon = RewardIcon.get()) icon->color = engine::Color::black();
}

void UI_RewardInfoButton::OnButtonClicked() {
    const GameManager* gm = GameManager::Instance.get();
    const UI_TitleScreen* title = gm != nullptr && gm->Page_TitleScreen ? gm->Page_TitleScreen->GetComponent<UI_TitleScreen>() : nullptr;
    UI_RewardInfo* panel = title != nullptr ? title->RewardInfoPopup.get() : nullptr;
    // The panel is reached through the game manager and the title page; if a link is missing, the
    // click does nothing.
    if (panel == nullptr) return;
    if (necromancerData_ != nullptr) panel->ShowRewardInfo(necromancerData_);
    else if (itemData_ != nullptr) panel->ShowRewardInfo(itemData_, itemAmount_);
    else panel->ShowRewardInfo(minionData_);
}

void UI_RewardInfoButton::Describe(engine::TypeBuilder<UI_RewardInfoButton>& t) {
    t.Field("InfoButton", &UI_RewardInfoButton::InfoButton)
        .Field("RewardIcon", &UI_RewardInfoButton::RewardIcon)
        .Field("HeroGlow", &UI_RewardInfoButton::HeroGlow)
        .Method("OnButtonClicked", &UI_RewardInfoButton::OnButtonClicked);
}

}  // namespace game
