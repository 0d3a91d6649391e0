#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace game {

// Follows the parent at the offset it was made with, in world units, without following the
// parent's turn or scale (a label over a spinning object).
class KeepOffset : public engine::Behaviour {
public:
    engine::Vector3 offset{};

    void Awake() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<KeepOffset>& t);
};

}  // namespace game
