#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HealthSystem;
class Unit;

// A unit's health shown as a bar, a name and "hp / max (pct%)". Redraws whenever its unit is
// hurt or healed. Besides the widget bar it can scale a world-space fill (FillBar, along x),
// which is how the bars float over units on the battlefield.
class HealthBar : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> unitNameText;
    engine::Ref<engine::ui::Text> healthValueText;
    engine::Ref<engine::Transform> FillBar;
    // Hides the world-space bar while the unit is unhurt, so a crowd stays readable.
    bool HideWhenFull = true;
    engine::Ref<engine::Transform> BarRoot;
    Unit* unit = nullptr;

    // The value text for health `hp` of maximum `maxHP`: "38 / 50 (75%)", halves rounded to even.
    static std::string FormatHealth(float hp, float maxHP);
    // hp / max(maxHP, 0.1).
    static float BarValue(float hp, float maxHP);

    void UpdateHealthBar();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<HealthBar>& t);

private:
    void ShowValue(float value);
    HealthSystem* health_ = nullptr;
};

}  // namespace game
