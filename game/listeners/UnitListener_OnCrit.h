#pragma once

#include "engine/core/Routine.h"
#include "game/listeners/UnitListener.h"

namespace game {

// Fires on a critical hit of its unit, at most once per 0.1 seconds of game time: each firing
// starts a cooldown. A unit pooled during the cooldown starts its next life without one.
class UnitListener_OnCrit : public UnitListener {
public:
    bool isCooldown = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<UnitListener_OnCrit>& t);

protected:
    void Subscribe(Unit& unit) override;

private:
    engine::Routine Cooldown();
};

}  // namespace game
