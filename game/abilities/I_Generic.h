#pragma once

namespace game {

class Unit;

// The one operation of objects a unit spawns that need to know that unit (an orbiting bone that
// hurts with its owner's strength): whoever spawns such an object calls SetOwner on each of its
// components that implement this.
class I_Generic {
public:
    virtual ~I_Generic() = default;
    virtual void SetOwner(Unit* newOwner) = 0;
};

}  // namespace game
