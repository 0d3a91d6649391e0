/*
 * Builds a track of fame levels from the player's characters, minion types and level unlocks
 * whenever the page is enabled, then glides to the player's place one frame later. The order of
 * rewardGroups_ ties it together: index n stands for fame level n, minions and unlocks find their
 * group by that index, and the track gets its elements in the same order. Disabling the page runs
 * CleanPage, so the groups last only while it is shown.
 */
#include "game/ui/UI_RenownRewardPage.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/artifacts/Artifact.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Player.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UiCells.h"
#include "game/ui/UI_RewardGroup.h"
#include "game/ui/UI_RewardTrack.h"
#include "game/units/SO_Unit.h"

namespace game {

// The groups come before the glide because the routine scrolls to elements that PopulateRewardPage
// hands to the track. Without a track the page still fills, but nothing glides.
void UI_RenownRewardPage::OnEnable() {
    UpdateRenownInfo();
    PopulateRewardPage();
    if (Track) StartRoutine(GlideToPlayerLevel());
}

engine::Routine UI_RenownRewardPage::GlideToPlayerLevel() {
    co_await engine::NextFrame();  // the groups have their places once laid out
    const Player* player = Player::Instance.get();
    if (UI_RewardTrack* track = Track.get(); track != nullptr && player != nullptr) {
        // ScrollToLevel counts from 1 and the groups from 0, so fame level 0 asks for 1 and lands
        // on element 0. A fame level past the last group is ignored by the track.
        track->ScrollToLevel(player->GetActualFameLevel() + 1);
    }
}

void UI_RenownRewardPage::UpdateRenownInfo() {
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    const int fame = player->GetActualFameLevel();
    const int xp = player->FameCurrXP;
    const int required = Player::GetFameXPToNextLevel(fame);
    SetText(FameLevel, engine::Format("~{0}~", fame));
    // The per-level figure is cut to a whole number before it is multiplied: 2.5 at fame level 4
    // shows 8, not 10. Without player data the label shows 0.
    const float perLevel = player->PlayerDefaultData != nullptr ? player->PlayerDefaultData->StartingEssencePerFameLevel : 0.0f;
    SetText(StartingEssence, std::to_string(fame * static_cast<int>(perLevel)));
    engine::ui::Slider* bar = FameXPBar.get();
    if (fame < player->GetActualMaxFameLevel()) {
        SetText(FameXP, engine::Format("{0} / {1}", xp, required));
        // 30 of 120 fills the bar to 0.25; a requirement of 0 gives an empty bar instead of a
        // division by zero.
        if (bar != nullptr) bar->SetValueWithoutNotify(required > 0 ? static_cast<float>(xp) / static_cast<float>(required) : 0.0f);
    } else {
        SetText(FameXP, "MAX RENOWN!");
        if (bar != nullptr) bar->SetValueWithoutNotify(1.0f);
    }
}

void UI_RenownRewardPage::PopulateRewardPage() {
    // The old groups go first, or a second call would append another set behind them and break the
    // match between index and level.
    CleanPage();
    const Player* player = Player::Instance.get();
    engine::Transform* panel = RewardGroupPanel.get();
    if (player == nullptr || panel == nullptr || RewardGroupTemplate == nullptr) return;
    int level = 0;
    for (const engine::Ref<NecromancerSpriteGroup>& figure : player->Characters) {
        UI_RewardGroup* group = AddCell(panel, RewardGroupTemplate);
        // The skip comes before level++ runs, so a cell that was not made uses up no number and
        // each group's level still equals its index.
        if (group == nullptr) continue;
        group->Initialize(level++);
        // An empty figure still gets its group, only without a necromancer, so the levels after it
        // do not move down.
        if (const NecromancerSpriteGroup* f = figure.get()) group->AddNecromancerReward(f->NecromancerData);
        rewardGroups_.push_back(group);
    }
    if (player->PlayerDefaultData != nullptr) {
        for (const SO_Unit* unit : player->PlayerDefaultData->Minions) {
            // The requirement is used directly as an index: with 5 groups, 0 to 4 are accepted,
            // while -1 or 5 leaves the minion off the page.
            if (unit == nullptr || unit->FameRequirement < 0 || unit->FameRequirement >= static_cast<int>(rewardGroups_.size())) {
                continue;
            }
            if (UI_RewardGroup* group = rewardGroups_[static_cast<size_t>(unit->FameRequirement)].get()) {
                group->AddMinionReward(unit->GetUnitDataWithUpgrades());
            }
        }
    }
    // What each level brings besides: its artifacts and skulls.
    if (const UnlockManager* unlocks = UnlockManager::Instance.get()) {
        for (size_t level = 0; level < unlocks->LevelUnlocks.size() && level < rewardGroups_.size(); ++level) {
            const SO_LevelUnlock* reward = unlocks->LevelUnlocks[level];
            UI_RewardGroup* group = rewardGroups_[level].get();
            if (reward == nullptr || group == nullptr) continue;
            for (const Artifact* a : reward->ArtifactsToUnlock) {
                if (a != nullptr) group->AddItemReward(a->ItemData, 0);
            }
            if (reward->SkullTokens > 0) group->AddItemReward(unlocks->Item_SkullToken, reward->SkullTokens);
        }
    }
    if (UI_RewardTrack* track = Track.get()) {
        track->levelElement.clear();
        for (const engine::Ref<UI_RewardGroup>& g : rewardGroups_) {
            // A group that is gone still takes a null place, so the later elements keep their
            // level; ScrollToLevel ignores a null element.
            track->levelElement.push_back(g ? g->GetComponent<engine::ui::RectTransform>() : nullptr);
        }
    }
}

// Empties the track's list along with the groups, so that it keeps no entries for destroyed
// elements. Calling it on an empty page changes nothing.
void UI_RenownRewardPage::CleanPage() {
    for (const engine::Ref<UI_RewardGroup>& group : rewardGroups_) {
        if (UI_RewardGroup* g = group.get()) engine::Destroy(g->gameObject());
    }
    rewardGroups_.clear();
    if (UI_RewardTrack* track = Track.get()) track->levelElement.clear();
}

void UI_RenownRewardPage::Open() { gameObject()->SetActive(true); }

void UI_RenownRewardPage::Close() { gameObject()->SetActive(false); }

void UI_RenownRewardPage::Describe(engine::TypeBuilder<UI_RenownRewardPage>& t) {
    t.Field("FameLevel", &UI_RenownRewardPage::FameLevel)
        .Field("FameXPBar", &UI_RenownRewardPage::FameXPBar)
        .Field("FameXP", &UI_RenownRewardPage::FameXP)
        .Field("StartingEssence", &UI_RenownRewardPage::StartingEssence)
        .Field("RewardGroupTemplate", &UI_RenownRewardPage::RewardGroupTemplate)
        .Field("RewardGroupPanel", &UI_RenownRewardPage::RewardGroupPanel)
        .Field("Track", &UI_RenownRewardPage::Track)
        .Method("Open", &UI_RenownRewardPage::Open)
        .Method("Close", &UI_RenownRewardPage::Close);
}

}  // namespace game
