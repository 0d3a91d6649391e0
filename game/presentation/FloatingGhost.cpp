/*
 * Moves an object back and forth between two points that Awake fixes from its position at that
 * time. Update interpolates along the current leg and swaps direction at its end, while
 * ReadPosition and WritePosition choose between rectangle, local and world coordinates in the same
 * order, so both ends and each write share one space.
 */
#include "game/presentation/FloatingGhost.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vector2 FloatingGhost::ReadPosition() const {
    if (const auto* rect = GetComponent<engine::ui::RectTransform>()) return rect->anchoredPosition;
    const engine::Vector3 p = UseLocalPos ? transform()->localPosition() : transform()->position();
    return {p.x, p.y};
}

void FloatingGhost::WritePosition(engine::Vector2 p) {
    // Interface elements are placed by their rectangle, not by their transform.
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        rect->anchoredPosition = p;
    } else if (UseLocalPos) {
        // Only x and y are animated; z is set to 0 on each write.
        transform()->SetLocalPosition({p.x, p.y, 0.0f});
    } else {
        transform()->SetPosition({p.x, p.y, 0.0f});
    }
}

void FloatingGhost::Awake() {
    startPosition = ReadPosition();
    endPosition = startPosition + PositionOffset;
}

void FloatingGhost::Update() {
    elapsedTime += world().time().deltaTime;
    // A duration of 0 (or less) turns at every frame rather than dividing by it.
    const float t = AnimationDuration > 0.0f ? elapsedTime / AnimationDuration : 1.0f;
    // Clamped so a long frame lands on the end point instead of passing it. A quarter of the way
    // through a leg with offset (0, 4), the object is 1 above its start.
    const float s = std::clamp(t, 0.0f, 1.0f);
    const engine::Vector2 from = isForward ? startPosition : endPosition;
    const engine::Vector2 to = isForward ? endPosition : startPosition;
    WritePosition(from + (to - from) * s);
    if (t >= 1.0f) {
        // Time beyond the leg's end is dropped, so the next leg starts exactly at its first point.
        elapsedTime = 0.0f;
        isForward = !isForward;
    }
}

void FloatingGhost::Describe(engine::TypeBuilder<FloatingGhost>& t) {
    t.Field("PositionOffset", &FloatingGhost::PositionOffset)
        .Field("AnimationDuration", &FloatingGhost::AnimationDuration)
        .Field("UseLocalPos", &FloatingGhost::UseLocalPos);
}

}  // namespace game
