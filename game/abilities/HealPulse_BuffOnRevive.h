#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

class HealPulse;
class Unit;

// Beside a HealPulse: each time its unit rises from its grave the pulse heals more, by
// HealAmountScalePerRevive of what it healed at first (twice as much after the first revival with
// the default, three times after the second), back to the first amount at the unit's final death.
class HealPulse_BuffOnRevive : public engine::Behaviour {
public:
    float HealAmountScalePerRevive = 1.0f;  // "Percentage: 1f = 100%"

    Unit* owningUnit = nullptr;
    HealPulse* healPulse = nullptr;
    float defaultHealAmount = 0.0f;
    float bonusHealAmount = 0.0f;

    void Start() override;

    static void Describe(engine::TypeBuilder<HealPulse_BuffOnRevive>& t);
};

}  // namespace game
