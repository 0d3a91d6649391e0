#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

// Puts an interface element (a child of a canvas-wide element) over a point of the
// battlefield, through the main camera. False when the element has no rectangle, canvas or
// camera to go by; nothing is moved then.
bool PlaceOverWorldPoint(engine::Component& element, engine::Vector3 worldPosition);

// Keeps its interface element over a point of the battlefield: a label that belongs to a
// scene object (a circle's figures) follows it as it moves.
class UI_FollowWorldPoint : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;  // none: the element's own object's parent

    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

    static void Describe(engine::TypeBuilder<UI_FollowWorldPoint>& t);

private:
    void Follow();
};

}  // namespace game
