/*
 * Turns the result of a finished battle into rewards and a results page. InitializeEndScreen
 * copies the old renown into the page's own fields, fills the labels, pays the player, and saves
 * once the rewards are in. From then on the player holds the final renown while fameLevel, currXP
 * and xpGainedLeft hold only what the bar shows; Update moves these towards the final figures.
 * GoToNextPage either jumps to the player's values or clears the battle and leaves. The reward
 * formulas are static and work on whole numbers, so they can be checked without a scene.
 */
#include "game/ui/UI_EndScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/ui/LabelWriting.h"
#include "game/ui/UiCells.h"
#include "game/ui/UI_MinionGameStatGroup.h"
#include "game/ui/UI_TotalMinionMutationStat.h"
#include "game/units/SO_Unit.h"
#include "game/waves/WaveManager.h"

namespace game {

// ---- the arithmetic -------------------------------------------------------------------------

int UI_EndScreen::RenownForBattle(int necromancerLevel, int kills, int summoned, float essenceGained, int wantedLevel,
                                  bool win) {
    // Each term is rounded down on its own; the factor is kept in hundredths, so 1.45 × 66 is
    // 95 exactly and never 94.999... .
    const int64_t base = int64_t{std::max(necromancerLevel, 0)} + std::max(kills, 0) / 10 + std::max(summoned, 0) / 10 +
                         static_cast<int64_t>(std::floor(std::max(essenceGained, 0.0f) / 100.0));
    // Negative inputs have already counted as 0. Level 12, 345 kills, 78 summons and 1234 essence
    // give a base of 12 + 34 + 7 + 12 = 65; a win at wanted level 2 gives 100 + 20 + 15 = 135
    // hundredths, and 65 × 135 / 100 is 87.
    const int64_t factorHundredths = 100 + 10 * int64_t{std::max(wantedLevel, 0)} + (win ? 15 : 0);
    // The product is 64-bit, so a huge battle is capped at the largest int instead of wrapping to
    // a negative number.
    return static_cast<int>(std::min<int64_t>(base * factorHundredths / 100, INT32_MAX));
}

int UI_EndScreen::SkullsForBattle(int kills, float skullBonusModifier, float bonusSkullsMod) {
    // The multiplier is held in ten-thousandths: 1.7 × 10 kills is 17 skulls, not 16 from a
    // float's 1.6999999.
    const double multiplier = 1.0 + static_cast<double>(skullBonusModifier) + static_cast<double>(bonusSkullsMod);
    // Modifiers adding up to less than -1 would make the multiplier negative; it stops at 0 so a
    // battle can't take skulls away. Modifiers of 0.25 and 0.1 give 13500 units, and 33 kills then
    // make 445500 / 10000 = 44 skulls.
    const int64_t units = std::max<int64_t>(0, std::llround(multiplier * 10000.0));
    const int64_t skulls = units * std::max(kills, 0) / 10000;
    return static_cast<int>(std::min<int64_t>(skulls, GameConstants::maximumSkull));
}

std::string UI_EndScreen::FormatDuration(float seconds) {
    // Fractions of a second are cut off, and zero, negative or NaN input becomes 0. For example,
    // 3725.9 becomes 3725, which is 62 minutes and 5 seconds and prints as "02:05".
    const int64_t whole = seconds > 0.0f ? static_cast<int64_t>(seconds) : 0;
    return engine::Format("{0:D2}:{1:D2}", static_cast<long long>((whole / 60) % 60), static_cast<long long>(whole % 60));
}

// Uses gameResult, so ShowOutcome must have run first, and the player's current wanted level, so
// it must be called before a win raises that level. Without a player or statistics the battle is
// worth 0.
int UI_EndScreen::GetFameXPFromScore() const {
    const Player* player = Player::Instance.get();
    const GameStats* stats = GameStats::Instance.get();
    if (player == nullptr || stats == nullptr) return 0;
    return RenownForBattle(player->level, stats->TotalKills, stats->TotalSummoned, stats->EssenceGained,
                           player->GetActualWantedLevel(), gameResult);
}

// ---- the page -------------------------------------------------------------------------------

void UI_EndScreen::ShowBoss() {
    // The battle's boss, as the wave manager chose it; without one the row shows no empty picture.
    const WaveManager* waves = WaveManager::Instance.get();
    const SO_Unit* boss = waves != nullptr ? waves->bossData() : nullptr;
    if (engine::ui::Image* icon = BossIcon.get()) {
        icon->sprite = boss != nullptr ? boss->UI_Icon : nullptr;
        // The picture is also hidden when a boss exists but has no UI_Icon.
        icon->gameObject()->SetActive(icon->sprite != nullptr);
    }
    // This label carries the boss's name, not a number; without a boss it is emptied so that no
    // earlier name stays on the page.
    SetText(WantedLevel, boss != nullptr ? boss->Name : "");
}

int UI_EndScreen::XPRequirement(int level) const { return Player::GetFameXPToNextLevel(level); }

int UI_EndScreen::MaxFameLevel() const {
    const Player* player = Player::Instance.get();
    // With no player the maximum is 0, so UpdateFameBar takes its full-bar branch and Update ends
    // the climb.
    return player != nullptr ? player->GetActualMaxFameLevel() : 0;
}

// Stores the result that GetFameXPFromScore later reads for the win bonus. It is kept apart from
// the payout so that the page can still show victory or defeat when the battle can't be paid out.
void UI_EndScreen::ShowOutcome(bool isWin) {
    gameResult = isWin;
    SetShown(Victory, isWin);
    SetShown(Defeat, !isWin);
    const Player* player = Player::Instance.get();
    const SO_Necromancer* necromancer = player != nullptr ? player->necromancerData() : nullptr;
    if (engine::ui::Image* icon = OverlordIcon.get(); icon != nullptr && necromancer != nullptr) icon->sprite = necromancer->Icon;
}

void UI_EndScreen::InitializeEndScreen(bool isWin) {
    Player* player = Player::Instance.get();
    GameStats* stats = GameStats::Instance.get();
    if (player == nullptr || stats == nullptr) {
        // Nothing to pay out or show: the scene lacks the necromancer or the statistics.
        world().log().Error("UI_EndScreen: no Player or GameStats in the scene; the battle was not paid out");
        ShowOutcome(isWin);
        return;
    }
    ShowOutcome(isWin);

    // These copies must be taken before IncreaseFameXP below; otherwise the bar would start at the
    // final value and then climb the same points a second time.
    fameLevel = player->GetActualFameLevel();
    currXP = player->FameCurrXP;
    maxXP = XPRequirement(fameLevel);
    xpGained = GetFameXPFromScore();
    xpGainedLeft = xpGained;
    UpdateFameBar(fameLevel, currXP, maxXP);
    SetText(XPGranted, engine::Format("+{0}xp", xpGained));
    canLerp = true;

    SetText(BattleDuration, FormatDuration(stats->BattleDuration));
    ShowBoss();
    const int wanted = player->GetActualWantedLevel();
    SetText(CrisisLevel, std::to_string(player->CrisisLevel));
    // For whole numbers this means wanted is at least crisisWantedLevelReq: the panel shows at
    // exactly that level and is hidden one below it.
    SetShown(CrisisLevelPanel, wanted > GameConstants::crisisWantedLevelReq - 1);

    // Runs after the CrisisLevel label is written, so the page shows the value from before this
    // call. The skull modifier is read after it, so moving this line could change the payout.
    if (isWin) player->IncreaseCrisisLevelDefeated();

    SetText(NecromancerLevel, std::to_string(player->level));
    SetText(EssenceSpent, engine::Format("{0:F0}", stats->EssenceSpent));
    SetText(EssenceGained, engine::Format("{0:F0}", stats->EssenceGained));
    SetText(Kills, std::to_string(stats->TotalKills));

    const int skulls = SkullsForBattle(stats->TotalKills, player->GetSkullBonusModifier(), player->bonusSkullsMod);
    SetText(SkullsGained, std::to_string(skulls));
    player->AddSkulls(skulls);

    SetText(MinionsSummoned, std::to_string(stats->TotalSummoned));
    if (UI_TotalMinionMutationStat* totals = TotalMinionMutationStatPanel.get()) totals->RefreshUI();
    FillMinionRows();

    // The wanted level rises only after the renown, the boss and the crisis panel have been worked
    // out, so they all go by the level that was actually fought.
    if (isWin) player->IncreaseWantedLevel();
    player->IncreaseFameXP(xpGained);

    // Saving has to follow every reward call above, or the file would lack part of the payout.
    // Without a save system the rewards still count in the running game, and the error is logged.
    if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->SaveGame();
    else world().log().Error("UI_EndScreen: no SaveLoadSystem in the scene; the battle's rewards were not saved");

    if (GameManager* gm = GameManager::Instance.get()) {
        if (isWin) {
            gm->PlaySFX(VictorySFX, 1.0f, 256, 1, true);
        } else {
            // Only a defeat silences the music before its sound; a victory sound plays without
            // stopping it.
            gm->StopBGM();
            gm->PlaySFX(DefeatSFX, 1.0f, 256, 1, true);
        }
    }
}

void UI_EndScreen::FillMinionRows() {
    engine::Transform* grid = MinionGameStatGridLayout.get();
    // The grid is emptied first so that filling it again doesn't add to the rows of an earlier
    // battle; if the statistics are missing it stays empty.
    DestroyChildren(grid);
    const GameStats* stats = GameStats::Instance.get();
    if (stats == nullptr) return;
    for (const auto& [data, minionStats] : stats->minionGameStatDictionary) {
        if (UI_MinionGameStatGroup* row = AddCell(grid, MinionGameStatTemplate)) row->InitializeGameStat(data, minionStats);
    }
}

// Below the maximum level the bar shows the share of the level: 30 of 120 sets it to 0.25. A
// requirement of 0 or less gives an empty bar instead of a division by zero. From the maximum
// level on, xp and xpReq are ignored and the bar is full.
void UI_EndScreen::UpdateFameBar(int level, int xp, int xpReq) {
    SetText(FameLevel, std::to_string(level));
    engine::ui::Slider* bar = FameXPBar.get();
    if (level < MaxFameLevel()) {
        SetText(FameXP, engine::Format("{0} / {1}", xp, xpReq));
        if (bar != nullptr) bar->SetValueWithoutNotify(xpReq > 0 ? static_cast<float>(xp) / static_cast<float>(xpReq) : 0.0f);
    } else {
        SetText(FameXP, "MAX RENOWN!");
        if (bar != nullptr) bar->SetValueWithoutNotify(1.0f);
    }
}

// Each frame rolls the level over if needed, draws, then moves one point. At level 3 with 98 of
// 100 and 5 points left, the frames draw 98 and 99, then level 4 at 0, 1, 2 and 3; the sixth frame
// finds no points left and stops. Drawing comes before moving, so the last point is shown one
// frame after it is added.
void UI_EndScreen::Update() {
    if (!canLerp) return;
    // A climb that starts below maxXP reaches it exactly, because it adds one point at a time, so
    // resetting currXP to 0 loses nothing.
    if (currXP >= maxXP) {
        fameLevel += 1;
        currXP = 0;
        maxXP = XPRequirement(fameLevel);
    }
    UpdateFameBar(fameLevel, currXP, maxXP);
    // Reaching the maximum level ends the climb even with points left, since the bar can't show
    // them.
    if (fameLevel < MaxFameLevel() && xpGainedLeft > 0) {
        xpGainedLeft -= 1;
        currXP += 1;
    } else {
        canLerp = false;
    }
}

void UI_EndScreen::GoToNextPage() {
    if (canLerp) {
        canLerp = false;
        // The player was paid in InitializeEndScreen, so its values already are the end of the
        // climb and nothing has to be added up here. Without a player the bar stays at the point
        // it had reached.
        if (const Player* player = Player::Instance.get()) {
            fameLevel = player->GetActualFameLevel();
            currXP = player->FameCurrXP;
            maxXP = XPRequirement(fameLevel);
        }
        UpdateFameBar(fameLevel, currXP, maxXP);
        return;
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->SetGameState(GameState::TitleScreen);
    // A second press, or a first one after the climb has ended, leaves the page. The page's
    // counters and the battle's statistics are cleared here, so neither carries over into the next
    // battle.
    fameLevel = currXP = maxXP = xpGainedLeft = xpGained = 0;
    if (GameStats* stats = GameStats::Instance.get()) stats->ResetGameStats();
    gameObject()->SetActive(false);
}

void UI_EndScreen::Describe(engine::TypeBuilder<UI_EndScreen>& t) {
    // Only the designer fields and the button's method are registered; the run-time state, such as
    // canLerp and xpGained, is left out.
    t.Field("Victory", &UI_EndScreen::Victory)
        .Field("Defeat", &UI_EndScreen::Defeat)
        .Field("OverlordIcon", &UI_EndScreen::OverlordIcon)
        .Field("FameLevel", &UI_EndScreen::FameLevel)
        .Field("FameXPBar", &UI_EndScreen::FameXPBar)
        .Field("FameXP", &UI_EndScreen::FameXP)
        .Field("XPGranted", &UI_EndScreen::XPGranted)
        .Field("BossIcon", &UI_EndScreen::BossIcon)
        .Field("BattleDuration", &UI_EndScreen::BattleDuration)
        .Field("WantedLevel", &UI_EndScreen::WantedLevel)
        .Field("NecromancerLevel", &UI_EndScreen::NecromancerLevel)
        .Field("EssenceSpent", &UI_EndScreen::EssenceSpent)
        .Field("EssenceGained", &UI_EndScreen::EssenceGained)
        .Field("Kills", &UI_EndScreen::Kills)
        .Field("SkullsGained", &UI_EndScreen::SkullsGained)
        .Field("MinionsSummoned", &UI_EndScreen::MinionsSummoned)
        .Field("CrisisLevel", &UI_EndScreen::CrisisLevel)
        .Field("CrisisLevelPanel", &UI_EndScreen::CrisisLevelPanel)
        .Field("TotalMinionMutationStatPanel", &UI_EndScreen::TotalMinionMutationStatPanel)
        .Field("MinionGameStatGridLayout", &UI_EndScreen::MinionGameStatGridLayout)
        .Field("MinionGameStatTemplate", &UI_EndScreen::MinionGameStatTemplate)
        .Field("VictorySFX", &UI_EndScreen::VictorySFX)
        .Field("DefeatSFX", &UI_EndScreen::DefeatSFX)
        .Method("GoToNextPage", &UI_EndScreen::GoToNextPage);
}

}  // namespace game
