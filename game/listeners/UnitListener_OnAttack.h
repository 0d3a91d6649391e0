#pragma once

#include "game/listeners/UnitListener.h"

namespace game {

// Fires at every attack its unit starts.
class UnitListener_OnAttack : public UnitListener {
public:
    static void Describe(engine::TypeBuilder<UnitListener_OnAttack>& t);

protected:
    void Subscribe(Unit& unit) override;
};

}  // namespace game
