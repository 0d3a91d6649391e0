#pragma once

#include "game/buff_debuff/BuffDebuff.h"

namespace game {

class SO_Unit;

// Does nothing while it lasts; when it ends (its target's death, or its time) a unit of
// UnitToSpawnOnDeath rises where the effect is, the target's last place.
class Buff_FlaskOfEternalRage : public BuffDebuff {
public:
    const SO_Unit* UnitToSpawnOnDeath = nullptr;

    void ApplyEffect() override {}

    static void Describe(engine::TypeBuilder<Buff_FlaskOfEternalRage>& t);

protected:
    void EndEffect() override;
};

}  // namespace game
