#pragma once

#include "game/listeners/UnitListener.h"

namespace game {

// Fires when its unit loses a life: at every start of a revival and at the final death, where
// the unit fell.
class UnitListener_Death : public UnitListener {
public:
    static void Describe(engine::TypeBuilder<UnitListener_Death>& t);

protected:
    void Subscribe(Unit& unit) override;
};

}  // namespace game
