#pragma once

#include <optional>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class Player;
class SummoningCircle;

// A simple way to handle circles on the board with taps and two buttons, for the battle
// interface: a tap on a circle selects it (entering edit mode); "DONE" moves every circle
// still waiting to be placed to the free spot nearest the circles' spawn point and leaves edit
// mode; "SELL" moves the selected circle into the sale zone and leaves edit mode, which sells
// it. Every move goes through the circles' own drag protocol, so placement, colours and the
// push out of overlaps behave as under a finger.
class CircleBoardHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoneButton;  // shown in edit mode
    engine::Ref<engine::GameObject> SellButton;  // shown in edit mode while a circle is selected

    // Places the circles that wait (just made, overlapping or off the sides), then tries to
    // leave edit mode. Returns how many circles are still not placed.
    int Done();
    void SellSelected();

    // Places one circle at the free spot nearest the spawn point; false when the board is full.
    static bool PlaceOnFreeSpot(Player& player, SummoningCircle& circle);
    // The free spot nearest `preferred` (the spawn point, kept clear while there is room) where
    // the circle fits inside the board without touching another circle, or none.
    static std::optional<engine::Vector2> FindFreeSpot(const Player& player, const SummoningCircle& circle,
                                                       engine::Vector2 preferred);

    void Update() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<CircleBoardHelper>& t);

private:
    static void DragTo(SummoningCircle& circle, engine::Vector2 target);
};

}  // namespace game
