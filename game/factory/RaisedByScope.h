#pragma once

namespace game {

class ObjectFactory;
class SO_Unit;
class Unit;

// Marks the units spawned while the scope lasts as raised by one unit (a summoner's retinue, a
// clone's original, the owner of an action that summons), so the battle's reports can tell a
// retinue's worth from the army's, and restores the previous mark when it ends: raises nest (a
// summoner that appears inside another's summons). Without a factory it does nothing.
class RaisedByScope {
public:
    explicit RaisedByScope(const Unit* raiser);
    ~RaisedByScope();
    RaisedByScope(const RaisedByScope&) = delete;
    RaisedByScope& operator=(const RaisedByScope&) = delete;

private:
    ObjectFactory* factory_ = nullptr;
    const SO_Unit* previous_ = nullptr;
};

}  // namespace game
