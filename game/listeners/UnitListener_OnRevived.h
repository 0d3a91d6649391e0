#pragma once

#include "game/listeners/UnitListener.h"

namespace game {

// Fires every time its unit rises from its grave.
class UnitListener_OnRevived : public UnitListener {
public:
    static void Describe(engine::TypeBuilder<UnitListener_OnRevived>& t);

protected:
    void Subscribe(Unit& unit) override;
};

}  // namespace game
