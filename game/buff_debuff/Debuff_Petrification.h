#pragma once

#include "game/buff_debuff/BuffDebuff.h"

namespace game {

class PetrifyUnit;

// Turns its target to stone when it ends (its death, or its time): a statue of PetrifyTemplate
// with the target's outline, scale and facing stands where it was, for the caster.
class Debuff_Petrification : public BuffDebuff {
public:
    const PetrifyUnit* PetrifyTemplate = nullptr;

    void ApplyEffect() override {}

    static void Describe(engine::TypeBuilder<Debuff_Petrification>& t);

protected:
    void EndEffect() override;
};

}  // namespace game
