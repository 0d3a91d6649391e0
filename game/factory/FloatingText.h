#pragma once

#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/core/Vector3.h"

namespace engine::ui {
class Text;
}

namespace game {

// The necromancer's status line: a message shown near the battlefield, kept inside the
// playable area, that stays DisplayTime seconds at full opacity, optionally drifts and fades
// out over FadeInTime seconds. Every timing counts game time, so a message stays visible
// while the game is paused. Positions are world positions: on an interface text (a child of
// a canvas-wide element) the message is placed over that point of the battlefield through the
// main camera; on a plain object it is moved there.
class FloatingText : public engine::Behaviour {
public:
    float FadeInTime = 1.0f;
    float DisplayTime = 2.5f;
    float FloatSpeed = 0.0f;
    engine::Ref<engine::ui::Text> text;
    engine::Vector3 floatDirection{0, 1, 0};

    void ShowFloatingText(const std::string& textMessage, engine::Vector3 textPosition, float offsetY);
    // Where the message stands on the battlefield (world units).
    engine::Vector3 worldPosition() const { return *worldPosition_; }

    void Start() override;

    static void Describe(engine::TypeBuilder<FloatingText>& t);

private:
    engine::Routine Display();
    engine::Routine Fade();
    engine::Routine Drift();
    void StopMessageRoutines();
    void PlaceAt(engine::Vector3 position);
    float WorldWidth() const;

    engine::Transient<engine::RoutineHandle> display_;
    engine::Transient<engine::RoutineHandle> fade_;
    engine::Transient<engine::RoutineHandle> drift_;
    engine::Transient<engine::Vector3> worldPosition_;
};

}  // namespace game
