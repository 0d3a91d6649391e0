#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "game/necromancer/I_Clickable.h"

namespace game {

// The graveyard board itself as the board input sees it: pressable, so a press on bare ground
// lands on the board (and on nothing behind it), and a press does nothing.
class Graveyard : public engine::Behaviour, public I_Clickable {
public:
    void OnClick() override {}

    static void Describe(engine::TypeBuilder<Graveyard>& t);
};

// A pressable spot that toggles edit mode, as the necromancer's own edit-mode spot does.
class ConsumeEssence_Rebirth : public engine::Behaviour, public I_Clickable {
public:
    void OnClick() override;

    static void Describe(engine::TypeBuilder<ConsumeEssence_Rebirth>& t);
};

}  // namespace game
