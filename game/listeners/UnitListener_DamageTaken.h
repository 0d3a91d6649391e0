#pragma once

#include <cstdint>

#include "game/listeners/UnitListener.h"

namespace game {

// Fires on every hit its unit takes (damage over time and hits of 1 after armour included) when
// a roll of 1..100 is at most ChanceToTrigger; never when the chance is 0 or less.
class UnitListener_DamageTaken : public UnitListener {
public:
    int32_t ChanceToTrigger = 100;  // 1 = 1 %, 100 = 100 %

    static void Describe(engine::TypeBuilder<UnitListener_DamageTaken>& t);

protected:
    void Subscribe(Unit& unit) override;
};

}  // namespace game
