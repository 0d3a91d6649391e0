/*
 * Intersects screen rectangles without negative sizes: x spans 0 to 10 and 20 to 30 give width
 * max(0, 10 - 20) = 0.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine
