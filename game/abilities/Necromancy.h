#pragma once

#include "game/abilities/NecromancyRetinue.h"

namespace game {

// A summoner's retinue that is raised only while the game runs smoothly (above the frame rate
// that also stops the circles' summons), so a struggling device is not buried in minions.
class Necromancy : public NecromancyRetinue {
public:
    static void Describe(engine::TypeBuilder<Necromancy>& t);

protected:
    bool CanRaiseNow() const override;
};

}  // namespace game
