#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

class CustomActionSystem;
class Unit;

// The shared part of the unit event listeners: a component beside a unit's Unit that fires a
// custom action (ActionObject) every time one event of the unit is raised (an explosion when it
// dies, a heal when it is hit, essence on each attack). Each subscribes once, on its first
// frame, for the life of the object across its pooled lives; the action spawns where the
// listener is at the moment of the event, for the unit. A listener whose unit is switched off
// (pooled) fires nothing, except the death listener at that very death. An event raised by the
// listener's own action while it runs (a blast dealt by the unit whose hits set it off) does not
// fire it again, so no chain of listeners and actions can feed itself for ever.
class UnitListener : public engine::Behaviour {
public:
    const CustomActionSystem* ActionObject = nullptr;
    Unit* owningUnit = nullptr;
    std::string key;  // the action template's Key

    void Start() override;

    static void Describe(engine::TypeBuilder<UnitListener>& t);

protected:
    // Adds the listener to its event of the owning unit, owned by the listener (an event skips
    // listeners whose owner is gone, so nothing needs taking away).
    virtual void Subscribe(Unit& unit) = 0;
    // Fires the action now.
    void FireAction();
    // True while the listener's unit is on the field.
    bool OnTheField() const;

private:
    bool firing_ = false;
};

}  // namespace game
