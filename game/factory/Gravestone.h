#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

class VFX;

// The pooled marker of a unit waiting to revive: one effect when it is placed, another when
// the unit rises, then back to the factory's generic pool under its Key.
class Gravestone : public engine::Behaviour {
public:
    std::string Key;
    const VFX* DeathVFX = nullptr;
    const VFX* ReviveVFX = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Gravestone>& t);
};

}  // namespace game
