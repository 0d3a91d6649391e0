/*
 * Shows one message at a time on a reusable text object. ShowFloatingText fills the label, fits it
 * between the side boundaries and restarts the timing: Display waits, then hands over to Fade,
 * which lowers the alpha and finally switches the object off. Drift runs beside them when
 * FloatSpeed is not zero. These routines share the label's alpha and the stored world position, so
 * those of an earlier message are stopped before new ones begin.
 */
#include "game/factory/FloatingText.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/ui/UI_FollowWorldPoint.h"

namespace game {

void FloatingText::Start() {
    if (!text) text = GetComponent<engine::ui::Text>();
    floatDirection = engine::Vector3(0, 1, 0);
    gameObject()->SetActive(false);
}

void FloatingText::StopMessageRoutines() {
    for (engine::Transient<engine::RoutineHandle>* h : {&display_, &fade_, &drift_}) {
        if (**h) StopRoutine(**h);
        **h = {};
    }
}

void FloatingText::ShowFloatingText(const std::string& textMessage, engine::Vector3 textPosition, float offsetY) {
    if (!text) text = GetComponent<engine::ui::Text>();
    engine::ui::Text* label = text.get();
    gameObject()->SetActive(true);
    if (label != nullptr) {
        label->color.a = 1.0f;
        // The text must be set before WorldWidth is called, because the clamp below depends on the
        // new message's width.
        label->text = textMessage;
    }
    // Keep the whole message inside the playable area.
    float halfWidth = WorldWidth() * 0.5f;
    float x = textPosition.x;
    if (const GameManager* gm = GameManager::Instance.get()) {
        // The message's centre is clamped, so half its width comes off each side. With boundaries
        // -10 and 10 and a width of 6, x = 9 becomes 7. A message wider than 20 is centred at 0
        // instead, because std::clamp requires lo <= hi.
        float lo = gm->Boundary_Left + halfWidth;
        float hi = gm->Boundary_Right - halfWidth;
        x = lo <= hi ? std::clamp(x, lo, hi) : (gm->Boundary_Left + gm->Boundary_Right) * 0.5f;
    }
    PlaceAt(engine::Vector3(x, textPosition.y + offsetY, 0.0f));
    StopMessageRoutines();
    *display_ = StartRoutine(Display());
    if (FloatSpeed != 0.0f) *drift_ = StartRoutine(Drift());
}

engine::Routine FloatingText::Display() {
    co_await engine::WaitForSeconds(DisplayTime);
    *fade_ = StartRoutine(Fade());
}

engine::Routine FloatingText::Fade() {
    for (;;) {
        engine::ui::Text* label = text.get();
        if (label == nullptr || label->color.a <= 0.0f) {
            gameObject()->SetActive(false);
            co_return;
        }
        // With a fixed step of 0.02 s and a FadeInTime of 2, alpha falls by 0.01 a step, about 200
        // steps in all. A time of zero or less clears it in a single step.
        float step = FadeInTime > 0.0f ? world().time().fixedDeltaTime / FadeInTime : 1.0f;
        float a = label->color.a - step;
        label->color.a = a > 1e-4f ? a : 0.0f;  // no sliver of opacity left by rounding
        co_await engine::NextFixedStep();
    }
}

engine::Routine FloatingText::Drift() {
    while (gameObject()->activeInHierarchy()) {
        // Advances from the stored world position, not from the transform, which PlaceAt writes
        // directly only when PlaceOverWorldPoint declines.
        PlaceAt(*worldPosition_ + floatDirection * (FloatSpeed * world().time().fixedDeltaTime));
        co_await engine::NextFixedStep();
    }
}

void FloatingText::PlaceAt(engine::Vector3 position) {
    *worldPosition_ = position;
    if (!PlaceOverWorldPoint(*this, position)) transform()->SetPosition(position);
}

float FloatingText::WorldWidth() const {
    const engine::ui::Text* label = text.get();
    if (label == nullptr) return 0.0f;
    float width = label->preferredWidth();
    const engine::Camera* camera = engine::Camera::main(world());
    const engine::ui::Canvas* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    if (GetComponent<engine::ui::RectTransform>() != nullptr && camera != nullptr && canvas != nullptr &&
        camera->pixelsPerUnit() > 0.0f) {
        // The canvas scale turns the label's width into pixels, and the camera turns pixels into
        // world units: 200 * 2 / 100 = 4.
        return width * canvas->scaleFactor() / camera->pixelsPerUnit();
    }
    return width * transform()->lossyScale().x;
}

void FloatingText::Describe(engine::TypeBuilder<FloatingText>& t) {
    t.Field("FadeInTime", &FloatingText::FadeInTime).Range(engine::ranges::kSeconds)
        .Field("DisplayTime", &FloatingText::DisplayTime).Range(engine::ranges::kSeconds)
        .Field("FloatSpeed", &FloatingText::FloatSpeed).Range(engine::ranges::kSpeed)
        .Field("text", &FloatingText::text);
}

}  // namespace game
