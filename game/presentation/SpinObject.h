#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"

namespace game {

// Turns its object about the screen axis on game time: RotateSpeed degrees a second, clockwise
// for RotateDirection -1, anticlockwise for 1 (0 holds it still).
class SpinObject : public engine::Behaviour {
public:
    float RotateSpeed = 360.0f;
    int RotateDirection = -1;

    void Update() override;

    static void Describe(engine::TypeBuilder<SpinObject>& t);
};

}  // namespace game
