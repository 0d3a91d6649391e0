#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// Circles an interface element round another one: every frame it turns about OrbitTarget's
// centre by RotateAngle degrees a second of game time (anticlockwise for positive angles),
// moving its anchored position along the circle and turning itself by the same angle.
class UI_RotateAroundTarget : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> OrbitTarget;
    float RotateAngle = 1.0f;

    void Update() override;

    static void Describe(engine::TypeBuilder<UI_RotateAroundTarget>& t);
};

}  // namespace game
