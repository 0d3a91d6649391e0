#pragma once

#include "game/units/DamageSource.h"

namespace engine {
class Component;
}

namespace game {

class AttackSystem;
class Unit;

// Marks the hits an attacker deals while the scope lasts as coming from one source (a
// projectile, an effect, an action, an ability) and restores the previous mark when it ends, so
// nested hits (an explosion set off by a death during a hit) each carry their own. The mark lives
// on the attacker's attack system, where whoever watches the hits reads it; an attacker without
// one (or none at all) is not marked.
class DamageSourceScope {
public:
    DamageSourceScope(Unit* attacker, DamageSourceKind kind, const engine::Component& source);
    ~DamageSourceScope();
    DamageSourceScope(const DamageSourceScope&) = delete;
    DamageSourceScope& operator=(const DamageSourceScope&) = delete;

private:
    AttackSystem* attack_ = nullptr;
    DamageSource previous_;
};

}  // namespace game
