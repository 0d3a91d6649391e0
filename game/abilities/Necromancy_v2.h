#pragma once

#include "game/abilities/NecromancyRetinue.h"

namespace game {

// A summoner's retinue raised whatever the frame rate: for summoners whose minions are the unit's
// whole worth (a brood mother's spiderlings).
class Necromancy_v2 : public NecromancyRetinue {
public:
    static void Describe(engine::TypeBuilder<Necromancy_v2>& t);

protected:
    bool CanRaiseNow() const override { return true; }
};

}  // namespace game
