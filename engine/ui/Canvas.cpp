/*
 * Works out how many screen pixels a canvas unit covers, and from that the canvas's size in its
 * own units. Both are computed from RenderSystem's screen size at each call, so a resize needs no
 * notice here. Being enabled or disabled adds the canvas to UISystem or takes it out.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/TypeBuilder.h"
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(ranges::kFraction)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("followInterfaceScale", &Canvas::followInterfaceScale);
}

void Canvas::OnEnable() { world().GetSystem<UISystem>().RegisterCanvas(this); }
void Canvas::OnDisable() {
    // The system may already be gone, in which case there is nothing to leave.
    if (auto* ui = world().FindSystem<UISystem>()) ui->UnregisterCanvas(this);
}

float Canvas::ScaleFor(int screenWidth, int screenHeight, Vector2 ref, float match) {
    if (ref.x <= 0 || ref.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    // With reference 1080 by 1920, a 2160 by 960 screen gives logarithms 1 and -1. Match 0.5
    // blends them to 0, a scale of 1, where averaging the ratios 2 and 0.5 would give 1.25.
    float lw = std::log2(static_cast<float>(screenWidth) / ref.x);
    float lh = std::log2(static_cast<float>(screenHeight) / ref.y);
    return std::exp2(Mathf::Lerp(lw, lh, Mathf::Clamp01(match)));
}

float Canvas::scaleFactor() const {
    auto& rs = world().GetSystem<RenderSystem>();
    float scale = ScaleFor(rs.screenWidth(), rs.screenHeight(), referenceResolution, matchWidthOrHeight);
    if (followInterfaceScale) {
        if (const auto* ui = world().FindSystem<UISystem>()) scale *= ui->interfaceScale();
    }
    return scale;
}

Vector2 Canvas::size() const {
    auto& rs = world().GetSystem<RenderSystem>();
    float s = scaleFactor();
    return {static_cast<float>(rs.screenWidth()) / s, static_cast<float>(rs.screenHeight()) / s};
}

}  // namespace engine::ui
