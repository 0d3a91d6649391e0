#pragma once

#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The crisis page, open from wanted level 12: the crisis level with its skull bonus, plus and
// minus controls, and what the switched-on elite entries do (elite units and how often they
// come, and how much faster the whole battle runs). It plays its own tune while open and turns
// to its second colour scheme at the highest crisis level, where a note says so as well.
class UI_CrisisPage : public engine::Behaviour {
public:
    // One switched-on elite entry as the page describes it: the unit it sends (none: it speeds
    // the battle up), how many each time and how often. `asset` tells repeated entries apart.
    struct EliteEntry {
        const void* asset = nullptr;
        std::string unitName;
        bool hasUnit = false;
        int spawnAmount = 1;
        int spawnInterval = 1;
    };

    // General Settings
    const engine::AudioClip* BGM = nullptr;
    engine::Ref<engine::ui::Text> CrisisLevelText;
    engine::Ref<engine::ui::Text> BonusSkullText;
    engine::Ref<engine::ui::Text> ArmySpawnInfoText;
    // Misc UI Elements
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Image> TitleHighlight;
    engine::Ref<engine::ui::Text> CrisisLabel;
    engine::Ref<engine::ui::Image> Glow;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ParticleSystem> Effect;
    engine::Ref<engine::ui::Button> IncreaseButton;
    engine::Ref<engine::ui::Button> DecreaseButton;
    engine::Ref<engine::ui::Text> Hint;             // why the level cannot go higher
    engine::Ref<engine::GameObject> MaxCrisisNote;  // shown at the highest crisis level
    // Color Settings
    engine::Color NormalCrisisColor_Text = engine::Color::white();
    engine::Color NormalCrisisColor_TextHighlight = engine::Color::white();
    engine::Color NormalCrisisColor_Glow = engine::Color::white();
    engine::Color NormalCrisisColor_Icon = engine::Color::white();
    engine::Color NormalCrisisColor_Effect = engine::Color::white();
    engine::Color MaxCrisisColor_Text = engine::Color::white();
    engine::Color MaxCrisisColor_TextHighlight = engine::Color::white();
    engine::Color MaxCrisisColor_Glow = engine::Color::white();
    engine::Color MaxCrisisColor_Icon = engine::Color::white();
    engine::Color MaxCrisisColor_Effect = engine::Color::white();

    void OpenPage();
    void ClosePage();
    void IncreaseCrisis();
    void DecreaseCrisis();
    void RefreshPage();

    const engine::AudioClip* prevBGM() const { return prevBGM_; }

    // "+{0}%" with the skull bonus of the crisis level as a plain number.
    static std::string BonusText(float skullBonusModifier);
    // The description of the first `crisisLevel` entries: one line per elite unit entry (a
    // repeated entry once, its amounts summed), then, when entries without a unit make the battle
    // faster, the two speed lines with the factor (1 plus their summed amounts).
    static std::string ArmySpawnInfo(const std::vector<EliteEntry>& entries, int crisisLevel);

    static void Describe(engine::TypeBuilder<UI_CrisisPage>& t);

private:
    // The wave manager's elite entries, in crisis order.
    std::vector<EliteEntry> EliteEntries() const;
    void ApplyColours(bool highest);

    const engine::AudioClip* prevBGM_ = nullptr;
};

}  // namespace game
