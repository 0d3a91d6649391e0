/*
 * Shows the player's crisis level, lets it be raised and lowered, and describes the elite entries
 * it switches on. The level lives in Player and the entries in WaveManager; the page keeps nothing
 * of them and rereads both in RefreshPage after each change. EliteEntries turns the waves into
 * plain records, and ArmySpawnInfo turns the first so many of those into text. The page's one
 * piece of state is the tune to go back to, saved by OpenPage and used by ClosePage.
 */
#include "game/ui/UI_CrisisPage.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"
#include "game/ui/LabelWriting.h"
#include "game/units/SO_Unit.h"
#include "game/waves/SO_EliteWave.h"
#include "game/waves/WaveManager.h"

namespace game {

std::string UI_CrisisPage::BonusText(float skullBonusModifier) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "+" + std::string temporaries.
    std::string text = "+";
    // Rounded to the nearest whole number, not cut off: 0.29 as a float lies slightly below 0.29,
    // and cutting would print 28 instead of 29.
    text += std::to_string(std::lround(static_cast<double>(skullBonusModifier) * 100.0));
    text += '%';
    return text;
}

// Works in two passes: merge the switched-on entries by asset, then write unit lines and add up
// the speed factor. At level 3, with a unit wave of 2 every 10 s listed twice and a unitless wave
// of 1 between them, the text has one line with 4 every 10s, and the factor 1 + 1 gives "2x
// faster" and "2x earlier".
std::string UI_CrisisPage::ArmySpawnInfo(const std::vector<EliteEntry>& entries, int crisisLevel) {
    // The switched-on entries, one per asset in the order first met, amounts summed.
    std::vector<EliteEntry> summed;
    // A negative level is raised to 0 before the cast, since as size_t it would turn into a huge
    // count and switch on every entry. The outer min keeps a level beyond the list within it.
    const size_t on = std::min(entries.size(), static_cast<size_t>(std::max(crisisLevel, 0)));
    for (size_t i = 0; i < on; ++i) {
        const EliteEntry& e = entries[i];
        // Entries match by asset and not by unit name, so two different waves that send the same
        // unit keep separate lines with their own intervals.
        auto it = std::find_if(summed.begin(), summed.end(), [&](const EliteEntry& s) { return s.asset == e.asset; });
        if (it == summed.end()) summed.push_back(e);
        else it->spawnAmount += e.spawnAmount;
    }
    std::string text;
    // Starts at 1, the normal speed, and amounts are added, not multiplied: two different unitless
    // waves of 1 each make 3. At 1 the speed lines are left out.
    long long factor = 1;
    for (const EliteEntry& e : summed) {
        if (!e.hasUnit) {
            factor += e.spawnAmount;
            continue;
        }
        text += engine::Format("<b><color=#B6FF00>{0}</color></b>  <size=120%><color=red>{1}</color></size> every {2}s\n",
                               e.spawnAmount, e.unitName, e.spawnInterval);
    }
    if (factor > 1) {
        text += engine::Format("All armies spawn <size=120%><color=red>{0}x faster</color></size>\n", factor);
        text += engine::Format("Enemy Leader will attack <size=120%><color=red>{0}x earlier</color></size>\n", factor);
    }
    return text;
}

// Gives exactly one record per wave, in the manager's order, because the position decides the
// level that switches it on and the count is the highest level. Without a wave manager the list is
// empty.
std::vector<UI_CrisisPage::EliteEntry> UI_CrisisPage::EliteEntries() const {
    std::vector<EliteEntry> entries;
    const WaveManager* waves = WaveManager::Instance.get();
    if (waves == nullptr) return entries;
    for (const SO_EliteWave* wave : waves->EliteWaves) {
        EliteEntry e;
        if (wave == nullptr) {  // a step with nothing in it still counts as a crisis level
            // Replaces the default of 1, which would make an empty step speed up the battle in
            // ArmySpawnInfo.
            e.spawnAmount = 0;
            entries.push_back(e);
            continue;
        }
        e.asset = wave;
        e.hasUnit = wave->UnitToSpawn != nullptr;
        if (e.hasUnit) e.unitName = wave->UnitToSpawn->Name;
        e.spawnAmount = wave->SpawnAmount;
        e.spawnInterval = wave->SpawnInterval;
        entries.push_back(e);
    }
    return entries;
}

void UI_CrisisPage::OpenPage() {
    gameObject()->SetActive(true);
    if (GameManager* gm = GameManager::Instance.get()) {
        // The tune to go back to is the one asked for last, even while a fade still sounds another.
        prevBGM_ = gm->currentBGM();
        // Has to come after prevBGM_ is saved; asked for earlier, this tune would be the one
        // remembered and ClosePage would not bring the old one back.
        gm->PlayBGM(BGM);
    }
    RefreshPage();
}

// When no earlier tune was saved, the music is left as it is.
void UI_CrisisPage::ClosePage() {
    if (GameManager* gm = GameManager::Instance.get(); gm != nullptr && prevBGM_ != nullptr) gm->PlayBGM(prevBGM_);
    gameObject()->SetActive(false);
}

// The page rereads the level afterwards and does not assume that it moved, so the display is right
// even if the player's level stayed the same.
void UI_CrisisPage::IncreaseCrisis() {
    if (Player* player = Player::Instance.get()) player->IncreaseCrisisLevel();
    RefreshPage();
}

void UI_CrisisPage::DecreaseCrisis() {
    if (Player* player = Player::Instance.get()) player->DecreaseCrisisLevel();
    RefreshPage();
}

// Redraws everything from the current player and waves; without a player the page keeps its last
// content. The entries are fetched once, so the text and the highest level come from the same
// list.
void UI_CrisisPage::RefreshPage() {
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    const int level = player->CrisisLevel;
    SetText(CrisisLevelText, std::to_string(level));
    SetText(BonusSkullText, BonusText(player->GetSkullBonusModifier()));
    const std::vector<EliteEntry> entries = EliteEntries();
    SetText(ArmySpawnInfoText, ArmySpawnInfo(entries, level));

    // Each entry adds one level, so the number of entries is the highest level.
    const int highest = static_cast<int>(entries.size());
    // Without elite entries there is no crisis to reach the top of.
    const bool atHighest = highest > 0 && level == highest;
    ApplyColours(atHighest);
    SetShown(MaxCrisisNote, atHighest);
    // Raising stops one level above the highest crisis won, and at the last elite entry.
    const int cap = std::min(player->CrisisLevelDefeated + 1, highest);
    // With level 2 won and 5 entries the cap is min(3, 5) = 3: plus works at 2 and is off at 3.
    // With all 5 won the cap stays 5, not 6.
    if (engine::ui::Button* up = IncreaseButton.get()) up->interactable = level < cap;
    if (engine::ui::Button* down = DecreaseButton.get()) down->interactable = level > 0;
    // The hint is for a level held back by a missing win, not by the end of the list. With level 2
    // won and 5 entries it shows at 3, while at 5 it is empty and the highest-level note stands
    // instead.
    const bool waitsForAWin = level < highest && level >= player->CrisisLevelDefeated + 1;
    SetText(Hint, waitsForAWin ? engine::Format("Win a battle at crisis {0} to go higher.", level) : "");
}

// Sets every colour in both cases, so stepping down from the highest level brings the normal
// scheme back. Each part is optional and skipped when not set.
void UI_CrisisPage::ApplyColours(bool highest) {
    const engine::Color text = highest ? MaxCrisisColor_Text : NormalCrisisColor_Text;
    if (engine::ui::Text* t = Title.get()) t->color = text;
    if (engine::ui::Text* t = CrisisLabel.get()) t->color = text;
    if (engine::ui::Image* i = TitleHighlight.get()) i->color = highest ? MaxCrisisColor_TextHighlight : NormalCrisisColor_TextHighlight;
    if (engine::ui::Image* i = Glow.get()) i->color = highest ? MaxCrisisColor_Glow : NormalCrisisColor_Glow;
    if (engine::ui::Image* i = Icon.get()) i->color = highest ? MaxCrisisColor_Icon : NormalCrisisColor_Icon;
    if (engine::ParticleSystem* p = Effect.get()) p->startColor = highest ? MaxCrisisColor_Effect : NormalCrisisColor_Effect;
}

// Registers the tune, the page's parts, both colour schemes and the four button actions. prevBGM_
// stays out because it is only meaningful while the page is open.
void UI_CrisisPage::Describe(engine::TypeBuilder<UI_CrisisPage>& t) {
    t.Field("BGM", &UI_CrisisPage::BGM)
        .Field("CrisisLevelText", &UI_CrisisPage::CrisisLevelText)
        .Field("BonusSkullText", &UI_CrisisPage::BonusSkullText)
        .Field("ArmySpawnInfoText", &UI_CrisisPage::ArmySpawnInfoText)
        .Field("Title", &UI_CrisisPage::Title)
        .Field("TitleHighlight", &UI_CrisisPage::TitleHighlight)
        .Field("CrisisLabel", &UI_CrisisPage::CrisisLabel)
        .Field("Glow", &UI_CrisisPage::Glow)
        .Field("Icon", &UI_CrisisPage::Icon)
        .Field("Effect", &UI_CrisisPage::Effect)
        .Field("IncreaseButton", &UI_CrisisPage::IncreaseButton)
        .Field("DecreaseButton", &UI_CrisisPage::DecreaseButton)
        .Field("Hint", &UI_CrisisPage::Hint)
        .Field("MaxCrisisNote", &UI_CrisisPage::MaxCrisisNote)
        .Field("NormalCrisisColor_Text", &UI_CrisisPage::NormalCrisisColor_Text)
        .Field("NormalCrisisColor_TextHighlight", &UI_CrisisPage::NormalCrisisColor_TextHighlight)
        .Field("NormalCrisisColor_Glow", &UI_CrisisPage::NormalCrisisColor_Glow)
        .Field("NormalCrisisColor_Icon", &UI_CrisisPage::NormalCrisisColor_Icon)
        .Field("NormalCrisisColor_Effect", &UI_CrisisPage::NormalCrisisColor_Effect)
        .Field("MaxCrisisColor_Text", &UI_CrisisPage::MaxCrisisColor_Text)
        .Field("MaxCrisisColor_TextHighlight", &UI_CrisisPage::MaxCrisisColor_TextHighlight)
        .Field("MaxCrisisColor_Glow", &UI_CrisisPage::MaxCrisisColor_Glow)
        .Field("MaxCrisisColor_Icon", &UI_CrisisPage::MaxCrisisColor_Icon)
        .Field("MaxCrisisColor_Effect", &UI_CrisisPage::MaxCrisisColor_Effect)
        .Method("OpenPage", &UI_CrisisPage::OpenPage)
        .Method("ClosePage", &UI_CrisisPage::ClosePage)
        .Method("IncreaseCrisis", &UI_CrisisPage::IncreaseCrisis)
        .Method("DecreaseCrisis", &UI_CrisisPage::DecreaseCrisis);
}

}  // namespace game
