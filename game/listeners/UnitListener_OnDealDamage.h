#pragma once

#include "game/listeners/UnitListener.h"

namespace game {

// Fires every time its unit deals a hit (every call of its attack system's DealDamage).
class UnitListener_OnDealDamage : public UnitListener {
public:
    static void Describe(engine::TypeBuilder<UnitListener_OnDealDamage>& t);

protected:
    void Subscribe(Unit& unit) override;
};

}  // namespace game
