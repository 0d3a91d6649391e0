#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace game {

// Floats its object back and forth forever between where it was made and PositionOffset
// beyond, one way every AnimationDuration seconds of game time, in a straight line. An interface
// element floats its anchored position; a scene object its local position (UseLocalPos) or
// its world position.
class FloatingGhost : public engine::Behaviour {
public:
    engine::Vector2 PositionOffset{};
    float AnimationDuration = 1.0f;
    bool UseLocalPos = false;

    engine::Vector2 startPosition{};
    engine::Vector2 endPosition{};
    float elapsedTime = 0.0f;
    bool isForward = true;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<FloatingGhost>& t);

private:
    engine::Vector2 ReadPosition() const;
    void WritePosition(engine::Vector2 p);
};

}  // namespace game
