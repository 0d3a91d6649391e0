/*
 * Scrolls by changing the content's anchoredPosition: drags, the wheel, the glide and
 * SetNormalizedPosition all go through Move. The velocity measured during a drag is kept for
 * Glide, which uses it once the drag ends. Clamp and normalizedPosition read the rectangles of the
 * last layout, so a move shows in them only after the next layout pass.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/content/TypeBuilder.h"
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity).Range(0, 1000)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate).Range(ranges::kFraction);
}

void ScrollRect::OnEnable() { world().GetSystem<UISystem>().RegisterScrollRect(this); }
void ScrollRect::OnDisable() {
    // Cleared so that enabling it again does not resume an old drag or glide.
    motion_->dragging = false;
    motion_->velocity = {};
    if (auto* ui = world().FindSystem<UISystem>()) ui->UnregisterScrollRect(this);
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

void ScrollRect::Move(Vector2 d) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (d.x == 0 && d.y == 0) return;
    c->anchoredPosition += d;
    OnValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::BeginDrag() {
    motion_->dragging = true;
    motion_->velocity = {};
}

void ScrollRect::Drag(Vector2 screenDelta, float scale, float unscaledDelta) {
    Vector2 d = screenDelta / (scale > 0 ? scale : 1.0f);
    Move(d);
    if (unscaledDelta > 0) {
        Vector2 v = d / unscaledDelta;
        // Averaging with the last value smooths uneven pointer steps: 8 units in 0.02 s is 400 per
        // second, so from rest the velocity goes to 200, then 300.
        motion_->velocity = Vector2::Lerp(motion_->velocity, v, 0.5f);
    }
}

void ScrollRect::EndDrag() { motion_->dragging = false; }

void ScrollRect::Wheel(Vector2 steps) {
    motion_->velocity = {};
    // Wheel up (away from the user) shows what is above: the content moves down.
    Move({-steps.x * scrollSensitivity, -steps.y * scrollSensitivity});
}

void ScrollRect::Glide(float dt) {
    Motion& m = *motion_;
    if (m.dragging || !inertia || dt <= 0) {
        if (!inertia) m.velocity = {};
        return;
    }
    // The decay alone only approaches zero, so the glide is ended below 1 unit per second.
    if (m.velocity.sqrMagnitude() < 1.0f) {
        m.velocity = {};
        return;
    }
    Move(m.velocity * dt);
    // The power of dt makes the slowing independent of the frame rate: at 0.135, two steps of 0.5
    // s multiply to the same 0.135 as one of 1 s.
    m.velocity *= std::pow(decelerationRate, dt);
}

bool ScrollRect::Clamp() {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr) return false;
    Rect cr = c->canvasRect(), vr = v->canvasRect();
    Vector2 shift{0, 0};
    if (vertical) {
        // With a viewport from 0 to 100 and a taller content, a content top at 90 shifts up by 10
        // and a content bottom at 20 shifts down by 20.
        if (cr.height <= vr.height) shift.y = vr.yMax() - cr.yMax();  // short: top edges meet
        else if (cr.yMax() < vr.yMax()) shift.y = vr.yMax() - cr.yMax();
        else if (cr.y > vr.y) shift.y = vr.y - cr.y;
    }
    if (horizontal) {
        if (cr.width <= vr.width) shift.x = vr.x - cr.x;
        else if (cr.x > vr.x) shift.x = vr.x - cr.x;
        else if (cr.xMax() < vr.xMax()) shift.x = vr.xMax() - cr.xMax();
    }
    // Differences this small count as in place, so rounding does not cause another layout.
    if (std::fabs(shift.x) < 1e-3f && std::fabs(shift.y) < 1e-3f) return false;
    c->anchoredPosition += shift;
    // Hitting an end stops the glide on that axis.
    if (shift.x != 0) motion_->velocity.x = 0;
    if (shift.y != 0) motion_->velocity.y = 0;
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr) return {0, 1};
    Rect cr = c->canvasRect(), vr = v->canvasRect();
    float rangeX = cr.width - vr.width, rangeY = cr.height - vr.height;
    float x = rangeX > 0 ? Mathf::Clamp01((vr.x - cr.x) / rangeX) : 0.0f;
    // A viewport from 0 to 100 and a content 300 high give range 200: a content bottom at -200 is
    // 1, the top, and one at -50 is 0.25.
    float y = rangeY > 0 ? Mathf::Clamp01((vr.y - cr.y) / rangeY) : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (c == nullptr || v == nullptr) return;
    Rect cr = c->canvasRect(), vr = v->canvasRect();
    Vector2 cur = normalizedPosition();
    float rangeX = std::max(0.0f, cr.width - vr.width), rangeY = std::max(0.0f, cr.height - vr.height);
    // The content moves opposite to the position, hence the minus: going from 1 to 0.25 over a
    // range of 200 moves it up by 150. An axis that is switched off stays put, as Move drops its
    // part.
    Move({-(Mathf::Clamp01(p.x) - cur.x) * rangeX, -(Mathf::Clamp01(p.y) - cur.y) * rangeY});
}

}  // namespace engine::ui
