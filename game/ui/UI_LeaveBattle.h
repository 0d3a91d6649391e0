#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

// The small "Leave the battle?" page the back key opens during a battle, so a stray press does
// not throw the run away: it pauses the battle; staying closes it and plays on (edit mode keeps
// its own pause), leaving loses the battle as a surrender does. It closes by itself when the
// battle ends some other way.
class UI_LeaveBattle : public engine::Behaviour {
public:
    bool isOpen() const;
    void Open();
    void Stay();
    void Leave();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<UI_LeaveBattle>& t);
};

}  // namespace game
