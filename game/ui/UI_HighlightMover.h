#pragma once

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/core/Vector2.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// A shine that sweeps across an interface element: the rectangle slides right at moveSpeedX
// canvas units a second of real time (on while the game is paused or sped up) and, past
// TargetDestinationX, jumps back to where it started, resting EndPauseDuration seconds (real
// time) before the next sweep.
class UI_HighlightMover : public engine::Behaviour {
public:
    float moveSpeedX = 1.0f;
    float TargetDestinationX = 0.0f;
    float EndPauseDuration = 0.0f;

    engine::Ref<engine::ui::RectTransform> highlighter;
    engine::Vector2 originPos{};
    engine::Vector2 moveDirection{};
    bool isPaused = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<UI_HighlightMover>& t);

private:
    engine::Routine EndPause();

    engine::Transient<bool> started_;
};

}  // namespace game
