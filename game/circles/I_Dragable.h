#pragma once

#include "engine/core/Vector2.h"
#include "game/circles/PlacementType.h"

namespace engine {
class GameObject;
}

namespace game {

// What the board can pick up and move in edit mode (the summoning circles): follow a drag, end
// it, stack in depth, and report where it stands and what it earns.
class I_Dragable {
public:
    virtual ~I_Dragable() = default;
    virtual void OnDrag(engine::Vector2 touchPos) = 0;
    virtual void OnDragEnd() = 0;
    virtual void UpdateZOrder(float newZorder) = 0;
    virtual engine::GameObject* GetDragObject() = 0;
    virtual PlacementType GetPlacementType() const = 0;
    virtual float GetEssenceGeneration() const = 0;
    virtual void MarkDestroy() = 0;
};

}  // namespace game
