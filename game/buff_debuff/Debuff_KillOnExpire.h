#pragma once

#include "game/buff_debuff/BuffDebuff.h"

namespace game {

class VFX;

// A delayed kill: when it ends, a target and a caster that are both still alive make the caster
// strike the target with a forced kill (True damage through its attack system), shown by
// KillVFX. A caster that died first kills nobody.
class Debuff_KillOnExpire : public BuffDebuff {
public:
    const VFX* KillVFX = nullptr;

    void ApplyEffect() override {}

    static void Describe(engine::TypeBuilder<Debuff_KillOnExpire>& t);

protected:
    void EndEffect() override;
};

}  // namespace game
