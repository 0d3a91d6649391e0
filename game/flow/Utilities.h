#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// A scene component whose only job is to be the scene's one Utilities.
class Utilities : public engine::Behaviour {
public:
    inline static engine::Ref<Utilities> Instance;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Utilities>&) {}
};

}  // namespace game
