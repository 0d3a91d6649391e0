/*
 * Fits the view into a drawable and maps window points into it.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int ow, int oh, float aspect) {
    ow = std::max(ow, 1);
    oh = std::max(oh, 1);
    // The negated test also catches NaN.
    if (!(aspect > 0.0f)) aspect = 0.5f;
    int vw = ow, vh = static_cast<int>(std::lround(static_cast<float>(ow) / aspect));
    // Too tall, so height decides: 1000x1000 at aspect 0.5 gives 500x1000 at x 250.
    if (vh > oh) {
        vh = oh;
        vw = std::max(1, static_cast<int>(std::lround(static_cast<float>(oh) * aspect)));
    }
    return {(ow - vw) / 2, (oh - vh) / 2, std::max(vw, 1), std::max(vh, 1)};
}

Vector2 Letterbox::WindowToView(Vector2 p, Vector2 windowSize, Vector2 drawableSize) const {
    float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
    float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
    // y + height is the view's bottom edge, so subtracting flips y upwards.
    return {p.x * sx - static_cast<float>(x), static_cast<float>(y + height) - p.y * sy};
}

}  // namespace engine
