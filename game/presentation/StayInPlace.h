#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace game {

// Pins its object to the world position it was created at: while enabled, every fixed step
// puts it back there (whatever moved it in between), and so does the end of every frame, so
// what is drawn and what the next step's searches see stand exactly on the spot. The pinned
// boss stands on it until the timeline releases it.
class StayInPlace : public engine::Behaviour {
public:
    engine::Vector3 originalPos;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<StayInPlace>& t);
};

}  // namespace game
