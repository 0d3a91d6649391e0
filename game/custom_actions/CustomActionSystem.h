#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace game {

class Unit;

// A one-shot piece of behaviour on a small pooled object (an explosion, a heal, essence, a
// summon, a volley, a change to a unit's numbers), acting for the unit that owns it: its attack
// system deals the damage, its position and target are used. Every trigger fires an action the
// same way (Fire), so any trigger can fire any action: a copy comes from the factory's generic
// pool under the action's Key, InitAction gives it its owner and runs it, and ActionComplete
// switches it off, which hands it back to the pool.
class CustomActionSystem : public engine::Behaviour {
public:
    std::string Key;
    engine::Ref<Unit> owningUnit;

    // The firing convention: a copy of the template from the generic pool at the position (no
    // rotation), initialised with the owner. The copy, or null without a template or a factory.
    static CustomActionSystem* Fire(const CustomActionSystem* action, engine::Vector2 position, Unit* owner);

    // Switches the action on, takes its owner and runs it.
    void InitAction(Unit* newOwningUnit);
    virtual void RunAction() = 0;
    // Switches the action off (back to the pool).
    virtual void ActionComplete();

    void OnDisable() override;

    static void Describe(engine::TypeBuilder<CustomActionSystem>& t);

protected:
    engine::Vector2 position2D() const;
};

}  // namespace game
