#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UI_MinionGameStatGroup;
class UI_TotalMinionMutationStat;

// The results page of a battle. InitializeEndScreen pays the battle out once (renown, skulls, the
// wanted level after a win, the crisis level won), fills the page with the battle's figures and
// one row per minion type, saves the game and plays the victory or defeat sound; then the renown
// bar climbs from the old experience to the new, one point a frame, through every fame level it
// crosses. The page's button first skips the climb, then goes back to the title screen.
class UI_EndScreen : public engine::Behaviour {
public:
    // ---- designer fields ----
    engine::Ref<engine::ui::Text> Victory;
    engine::Ref<engine::ui::Text> Defeat;
    engine::Ref<engine::ui::Image> OverlordIcon;
    engine::Ref<engine::ui::Text> FameLevel;
    engine::Ref<engine::ui::Slider> FameXPBar;
    engine::Ref<engine::ui::Text> FameXP;
    engine::Ref<engine::ui::Text> XPGranted;
    engine::Ref<engine::ui::Image> BossIcon;
    engine::Ref<engine::ui::Text> BattleDuration;
    engine::Ref<engine::ui::Text> WantedLevel;
    engine::Ref<engine::ui::Text> NecromancerLevel;
    engine::Ref<engine::ui::Text> EssenceSpent;
    engine::Ref<engine::ui::Text> EssenceGained;
    engine::Ref<engine::ui::Text> Kills;
    engine::Ref<engine::ui::Text> SkullsGained;
    engine::Ref<engine::ui::Text> MinionsSummoned;
    engine::Ref<engine::ui::Text> CrisisLevel;
    engine::Ref<engine::GameObject> CrisisLevelPanel;
    engine::Ref<UI_TotalMinionMutationStat> TotalMinionMutationStatPanel;
    engine::Ref<engine::Transform> MinionGameStatGridLayout;
    const UI_MinionGameStatGroup* MinionGameStatTemplate = nullptr;
    const engine::AudioClip* VictorySFX = nullptr;
    const engine::AudioClip* DefeatSFX = nullptr;

    // ---- run-time state ----
    bool canLerp = false;   // the renown bar is climbing
    int fameLevel = 0;      // shown on the bar
    int currXP = 0;         // shown on the bar
    int maxXP = 0;          // needed for the shown level
    int xpGainedLeft = 0;   // still to climb
    int xpGained = 0;       // earned in this battle
    bool gameResult = false;

    // Called once by the game flow when a battle has ended and the page is shown.
    void InitializeEndScreen(bool isWin);
    // The running battle's renown, from the statistics and the necromancer's level.
    int GetFameXPFromScore() const;
    void UpdateFameBar(int level, int xp, int xpReq);
    // The page's button: skips the climb, or leaves for the title screen.
    void GoToNextPage();

    // Renown of a battle: (L + ⌊K/10⌋ + ⌊S/10⌋ + ⌊E/100⌋) × (1 + W/10 + 0.15 for a win), rounded
    // down, with L the necromancer's level, K kills, S summons, E essence gained and W the
    // battle's wanted level.
    static int RenownForBattle(int necromancerLevel, int kills, int summoned, float essenceGained, int wantedLevel,
                               bool win);
    // Skulls of a battle: ⌊(1 + crisis modifier + power bonus) × kills⌋ (never below 0).
    static int SkullsForBattle(int kills, float skullBonusModifier, float bonusSkullsMod);
    // The battle's length as its minutes and seconds, "mm:ss" (hours are not shown).
    static std::string FormatDuration(float seconds);

    void Update() override;

    static void Describe(engine::TypeBuilder<UI_EndScreen>& t);

private:
    void ShowOutcome(bool isWin);
    void FillMinionRows();
    void ShowBoss();
    int XPRequirement(int level) const;
    int MaxFameLevel() const;
};

}  // namespace game
