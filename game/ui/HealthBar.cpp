/*
 * Keeps a unit's bar and texts in step with its HealthSystem by listening to its events. Each
 * event leads to UpdateHealthBar, which reads current and maximum health afresh instead of using
 * the event's arguments, and ShowValue passes the fraction to the slider, the fill and the root.
 * Listeners are added on enable and removed on disable.
 */
#include "game/ui/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/units/HealthSystem.h"
#include "game/units/Unit.h"

namespace game {

void HealthBar::Describe(engine::TypeBuilder<HealthBar>& t) {
    t.Field("slider", &HealthBar::slider)
        .Field("unitNameText", &HealthBar::unitNameText)
        .Field("healthValueText", &HealthBar::healthValueText)
        .Field("FillBar", &HealthBar::FillBar)
        .Field("HideWhenFull", &HealthBar::HideWhenFull)
        .Field("BarRoot", &HealthBar::BarRoot);
}

namespace {
// Nearest whole number, halves to the even neighbour (the default floating-point rounding).
long RoundHalfEven(float v) { return std::lrint(v); }
}  // namespace

// The floor of 0.1 avoids dividing by zero. The result is not clamped, so health above the maximum
// gives more than 1.
float HealthBar::BarValue(float hp, float maxHP) { return hp / std::max(maxHP, 0.1f); }

// Each number is rounded on its own: 37.5 of 50 reads "38 / 50 (75%)", while 0.4 of 50 reads "0 /
// 50 (1%)".
std::string HealthBar::FormatHealth(float hp, float maxHP) {
    float m = std::max(maxHP, 0.1f);
    return std::to_string(RoundHalfEven(hp)) + " / " + std::to_string(RoundHalfEven(m)) + " (" +
           std::to_string(RoundHalfEven(100.0f * hp / m)) + "%)";
}

void HealthBar::Awake() {
    unit = GetComponent<Unit>();
    health_ = GetComponent<HealthSystem>();
    if (unit == nullptr || health_ == nullptr) SetEnabled(false);
}

void HealthBar::OnEnable() {
    if (unit == nullptr || health_ == nullptr) return;
    health_->OnDamageTaken.AddListener(this, [this](Unit*, float, DamageTypes) { UpdateHealthBar(); });
    health_->OnHeal.AddListener(this, [this](float) { UpdateHealthBar(); });
    // A pooled unit gets its numbers back at spawn, after this object is switched on.
    health_->OnHealthInitialized.AddListener(this, [this] { UpdateHealthBar(); });
    health_->OnRevived.AddListener(this, [this] { UpdateHealthBar(); });
    health_->OnMaxHealthChanged.AddListener(this, [this](float) { UpdateHealthBar(); });
    if (engine::ui::Text* name = unitNameText.get()) name->text = unit->gameObject()->name();
    UpdateHealthBar();
}

void HealthBar::OnDisable() {
    // Zero empties the bar and also hides BarRoot, whatever HideWhenFull says.
    ShowValue(0.0f);
    if (engine::ui::Text* value = healthValueText.get()) value->text = "Dead";
    // The health system may be destroyed before this bar, and then its events are left alone.
    if (unit != nullptr && health_ != nullptr && !health_->IsDestroyed()) {
        health_->OnDamageTaken.RemoveListeners(this);
        health_->OnHeal.RemoveListeners(this);
        health_->OnHealthInitialized.RemoveListeners(this);
        health_->OnRevived.RemoveListeners(this);
        health_->OnMaxHealthChanged.RemoveListeners(this);
    }
}

void HealthBar::ShowValue(float value) {
    if (engine::ui::Slider* s = slider.get()) s->SetValue(value);
    if (engine::Transform* fill = FillBar.get()) {
        engine::Vector3 scale = fill->localScale();
        // Clamped here because the fraction can exceed 1, which would stretch the fill past its
        // full length.
        scale.x = std::clamp(value, 0.0f, 1.0f);
        fill->SetLocalScale(scale);
    }
    if (engine::Transform* root = BarRoot.get()) {
        // With HideWhenFull, 0.5 is shown while 0 and 1 are hidden; without it, 1 is shown too.
        bool show = value > 0.0f && !(HideWhenFull && value >= 1.0f);
        if (root->gameObject()->activeSelf() != show) root->gameObject()->SetActive(show);
    }
}

void HealthBar::UpdateHealthBar() {
    if (unit == nullptr || health_ == nullptr) return;
    float hp = health_->GetHP();
    float maxHP = health_->GetMaxHP();
    ShowValue(BarValue(hp, maxHP));
    if (engine::ui::Text* value = healthValueText.get()) value->text = FormatHealth(hp, maxHP);
}

}  // namespace game
