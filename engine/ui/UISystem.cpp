/*
 * Flattens the registered canvases into a list of placed nodes, which serves both hit testing and
 * drawing. Visit adds a parent before its children, so reading the list forward paints back to
 * front and reading it backward finds the topmost element first. A frame begins with layout, then
 * pointer routing, then tints, and the layout is repeated before rendering. Nodes hold plain
 * object pointers from the last pass, so readers check for destroyed objects. One press is carried
 * from frame to frame in press_ until it is released or a new one replaces it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

// Finds the nearest enabled T on the object or above it. A disabled one does not end the search,
// and a null object gives null.
template <class T>
T* FindUp(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

ScreenRect ToScreenRect(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x + 0.5f)), y0 = static_cast<int>(std::floor(r.y + 0.5f));
    int x1 = static_cast<int>(std::floor(r.xMax() + 0.5f)), y1 = static_cast<int>(std::floor(r.yMax() + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An absent clip means no limit, so b is the result. Rectangles that do not meet give a size of
// zero, never a negative one.
std::optional<Rect> IntersectClip(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UISystem::UISystem(World& world) : WorldSystem(world) {
    world.GetSystem<RenderSystem>().AddOverlay(this, 0);
    world.GetSystem<Input>();  // made now, never from inside the frame
}

void UISystem::RegisterCanvas(Canvas* c) {
    // A second registration changes nothing, so a canvas is visited once per pass and keeps its
    // place among those of equal sorting order.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UISystem::UnregisterCanvas(Canvas* c) { std::erase(canvases_, c); }
void UISystem::RegisterSelectable(Selectable* s) {
    if (std::find(selectables_.begin(), selectables_.end(), s) == selectables_.end()) selectables_.push_back(s);
}
void UISystem::UnregisterSelectable(Selectable* s) { std::erase(selectables_, s); }
void UISystem::RegisterScrollRect(ScrollRect* s) {
    if (std::find(scrollRects_.begin(), scrollRects_.end(), s) == scrollRects_.end()) scrollRects_.push_back(s);
}
void UISystem::UnregisterScrollRect(ScrollRect* s) { std::erase(scrollRects_, s); }

void UISystem::SetInterfaceScale(float scale) {
    // Clamping would let NaN through, since every comparison with it is false, so it is replaced
    // first.
    if (!std::isfinite(scale)) scale = 1.0f;
    interfaceScale_ = std::clamp(scale, kMinInterfaceScale, kMaxInterfaceScale);
}

Rect UISystem::safeArea() const {
    auto& rs = world().GetSystem<RenderSystem>();
    Rect full{0, 0, static_cast<float>(rs.screenWidth()), static_cast<float>(rs.screenHeight())};
    return safeArea_ ? *safeArea_ : full;
}

// Places one object and then its children, in canvas units, converting to pixels only for the
// node. Steps that can change the rectangle's inputs come before Compute, and a layout group
// arranges the children before they are visited. The clip is passed by value, so a mask affects
// its own subtree and not its siblings.
void UISystem::Visit(GameObject* go, const Rect& parent, float scale, std::optional<Rect> clip, bool root,
                     const Rect& canvasRect) {
    // An inactive object leaves out its whole subtree.
    if (!go->activeInHierarchy()) return;
    auto* rt = go->GetComponent<RectTransform>();
    Rect r = parent;
    if (root) {
        // The root fills the canvas whatever its own anchors say. Further down, an object without
        // a RectTransform hands its parent's rectangle on to its children.
        r = canvasRect;
    } else if (rt != nullptr) {
        if (auto* sa = go->GetComponent<SafeArea>(); sa && sa->isActiveAndEnabled()) {
            Rect s = safeArea();
            // The safe area is in pixels, so it is divided by the scale: 1200 pixels at a scale of
            // 2 are 600 canvas units.
            sa->Fit({s.x / scale, s.y / scale, s.width / scale, s.height / scale}, canvasRect);
        }
        if (auto* fit = go->GetComponent<ContentSizeFitter>(); fit && fit->isActiveAndEnabled()) fit->Fit(parent);
        Vector3 ls = go->transform()->localScale();
        r = RectTransform::Compute(parent, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition,
                                   {ls.x, ls.y});
    }
    if (rt != nullptr) rt->SetComputed(r, scale);
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) group->Arrange(r);
    Rect screen{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    // The node is stored before its own mask is applied, so a mask clips its children but not the
    // graphics on the same object.
    nodes_.push_back({go, screen, clip});
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) clip = IntersectClip(clip, screen);
    for (Transform* child : go->transform()->children()) Visit(child->gameObject(), r, scale, clip, false, canvasRect);
}

void UISystem::LayoutPass() {
    nodes_.clear();
    auto& rs = world().GetSystem<RenderSystem>();
    const int w = rs.screenWidth(), h = rs.screenHeight();
    std::vector<Canvas*> order = canvases_;
    // The sort is stable, so canvases of equal order stay in registration order and the later one
    // is on top.
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : order) {
        float scale = c->scaleFactor();
        // A screen 1920 pixels wide at a scale of 1.5 is 1280 canvas units across.
        Rect canvasRect{0, 0, static_cast<float>(w) / scale, static_cast<float>(h) / scale};
        Visit(c->gameObject(), canvasRect, scale, std::nullopt, true, canvasRect);
    }
}

// Slider and toggle visuals are brought up to date first, so the pass places the elements as they
// now stand. Text sizes are shared last, because the fits depend on the final rectangles.
void UISystem::UpdateLayout() {
    for (Selectable* s : selectables_) {
        if (auto* slider = dynamic_cast<Slider*>(s)) slider->UpdateVisuals();
        if (auto* toggle = dynamic_cast<Toggle*>(s)) toggle->UpdateGraphic();
    }
    LayoutPass();
    // A scroll list pushed past its ends is put back, and the layout placed again.
    bool moved = false;
    // Clamp stands before the || so that it runs for every list; the other way round, the first
    // list that moved would stop the rest from being clamped.
    for (ScrollRect* s : scrollRects_) moved = s->Clamp() || moved;
    if (moved) LayoutPass();
    ShareTextSizes();
}

void UISystem::ShareTextSizes() {
    // Each group is one canvas's texts of one size-group name: they take the smallest fit.
    std::map<std::pair<const Canvas*, std::string>, std::pair<float, std::vector<Text*>>> groups;
    for (const Node& n : nodes_) {
        if (n.go->IsDestroyed()) continue;
        auto* t = n.go->GetComponent<Text>();
        if (t == nullptr || !t->shrinkToFit || t->sizeGroup.empty() || !t->isActiveAndEnabled() || t->text.empty()) continue;
        auto& g = groups[{n.go->GetComponentInParent<Canvas>(), t->sizeGroup}];
        // A new map entry starts at 0, which would win every minimum, so the first member resets
        // it to 1.
        if (g.second.empty()) g.first = 1.0f;
        g.first = std::min(g.first, t->OwnFitFactor());
        g.second.push_back(t);
    }
    // A second loop is needed because the smallest fit is known only after all members are seen:
    // fits of 1, 0.8 and 0.9 give the group 0.8.
    for (auto& [key, g] : groups) {
        for (Text* t : g.second) t->SetGroupFit(g.first);
    }
}

// Both loops run backward, the reverse of the drawing order, so what was painted last is hit
// first. A point outside a node's clip misses it even when it lies inside its rectangle.
Graphic* UISystem::Raycast(Vector2 p) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (n.go->IsDestroyed() || !n.go->activeInHierarchy()) continue;
        if (!n.screen.Contains(p)) continue;
        if (n.clip && !n.clip->Contains(p)) continue;
        auto graphics = n.go->GetComponents<Graphic>();
        for (size_t k = graphics.size(); k-- > 0;) {
            Graphic* g = graphics[k];
            if (g->raycastTarget && g->isActiveAndEnabled()) return g;
        }
    }
    return nullptr;
}

bool UISystem::IsPointerOverUI() const {
    const Input* in = world().FindSystem<Input>();
    if (in == nullptr || !in->pointer().present) return false;
    return IsPointerOverUI(in->pointer().position);
}

bool UISystem::IsAnyTouchOverUI() const {
    const Input* in = world().FindSystem<Input>();
    if (in == nullptr) return false;
    for (int i = 0; i < in->touchCount(); ++i) {
        if (IsPointerOverUI(in->GetTouch(i).position)) return true;
    }
    return false;
}

// Routing needs this frame's rectangles, and the tints come last so that they follow the pressed
// states routing has just set.
void UISystem::OnFrameBegin() {
    UpdateLayout();
    RoutePointer();
    for (Selectable* s : selectables_) s->UpdateTint();
}

void UISystem::OnRender() { UpdateLayout(); }

void UISystem::RoutePointer() {
    const Input& in = world().GetSystem<Input>();
    const Input::Pointer& p = in.pointer();
    const float dt = world().time().unscaledDeltaTime;
    auto scaleOf = [](ScrollRect* s) {
        Canvas* c = s->gameObject()->GetComponentInParent<Canvas>();
        return c ? c->scaleFactor() : 1.0f;
    };
    // Looping over a copy keeps the iteration valid if the registered lists change meanwhile. The
    // list being dragged follows the pointer, so it does not glide.
    for (ScrollRect* s : std::vector<ScrollRect*>(scrollRects_)) {
        if (press_.dragging && press_.scroll.get() == s) continue;
        s->Glide(dt);
    }

    if (p.pressed) {
        press_ = {};
        press_.active = true;
        press_.start = press_.last = p.position;
        if (Graphic* hit = Raycast(p.position)) {
            if (Selectable* sel = FindUp<Selectable>(hit->gameObject())) {
                // A selectable that is not interactable still becomes the target, but it gets no
                // pressed state and no pointer calls.
                press_.target = sel;
                if (sel->interactable) {
                    sel->SetPressed(true);
                    sel->PointerDown(p.position);
                }
            }
            // The scroll list is remembered beside the target, since only later movement tells a
            // click from a drag.
            press_.scroll = FindUp<ScrollRect>(hit->gameObject());
        }
    } else if (p.held && press_.active) {
        Selectable* target = press_.target.get();
        ScrollRect* scroll = press_.scroll.get();
        // A slider being dragged keeps the pointer even inside a scroll list.
        const bool sliderHeld = target != nullptr && target->interactable && dynamic_cast<Slider*>(target) != nullptr;
        // The distance is taken from the start of the press, so slow movement adds up. With a
        // threshold of 10, a move of (6, 8) is exactly 10 and does not start a drag yet.
        if (!press_.dragging && scroll != nullptr && !sliderHeld &&
            Vector2::Distance(p.position, press_.start) > dragThreshold) {
            press_.dragging = true;
            scroll->BeginDrag();
            if (target) target->SetPressed(false);
            // Dropping the target is what keeps the release at the end of a drag from clicking.
            press_.target = nullptr;
            target = nullptr;
        }
        if (press_.dragging && scroll != nullptr) {
            scroll->Drag(p.position - press_.last, scaleOf(scroll), dt);
        } else if (target != nullptr && target->interactable) {
            Graphic* hit = Raycast(p.position);
            // The target is kept while the pointer is off it, so sliding away shows it released
            // and sliding back shows it pressed again.
            target->SetPressed(hit != nullptr && FindUp<Selectable>(hit->gameObject()) == target);
            target->PointerDrag(p.position);
        }
        press_.last = p.position;
    }
    // This is a separate test and not an else, so a press and a release reported in the same frame
    // still make a click.
    if (p.released && press_.active) {
        if (press_.dragging) {
            if (ScrollRect* s = press_.scroll.get()) s->EndDrag();
        } else if (Selectable* target = press_.target.get()) {
            Graphic* hit = Raycast(p.position);
            bool over = hit != nullptr && FindUp<Selectable>(hit->gameObject()) == target;
            target->SetPressed(false);
            // The target may have been disabled since the press, so its state is checked again
            // before the click.
            if (over && target->interactable && target->isActiveAndEnabled()) target->PointerClick();
        }
        press_ = {};
    }
    if (p.scroll.x != 0 || p.scroll.y != 0) {
        if (Graphic* hit = Raycast(p.position)) {
            if (ScrollRect* s = FindUp<ScrollRect>(hit->gameObject())) s->Wheel(p.scroll);
        }
    }
}

void UISystem::DrawOverlay(FrameBuilder& out) {
    auto& rs = world().GetSystem<RenderSystem>();
    for (const Node& n : nodes_) {
        if (n.go->IsDestroyed() || !n.go->activeInHierarchy()) continue;
        auto graphics = n.go->GetComponents<Graphic>();
        if (graphics.empty()) continue;
        Canvas* canvas = n.go->GetComponentInParent<Canvas>();
        float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // The clip is set anew for every node, so one mask's clip does not carry over to the next
        // node. It is cleared after the loop for whatever is drawn later.
        if (n.clip) out.SetClip(ToScreenRect(*n.clip));
        else out.SetClip(std::nullopt);
        UIDrawContext ctx{*this, rs, out, scale};
        for (Graphic* g : graphics) {
            if (g->isActiveAndEnabled()) g->Draw(ctx, n.screen);
        }
    }
    out.SetClip(std::nullopt);
}

}  // namespace engine::ui
