#pragma once

#include <array>

#include "engine/content/Describe.h"
#include "engine/core/Color.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderable.h"

namespace engine {

// A straight band between two points (a beam, a tether), its width and colour running from
// the start values to the end values. The points are world positions, or local to the
// transform when useWorldSpace is off.
class LineRenderer final : public Renderable {
public:
    static void Describe(engine::TypeBuilder<LineRenderer>& t);

    std::array<Vector3, 2> positions = {Vector3{0, 0, 0}, Vector3{1, 0, 0}};
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    const Sprite* sprite = nullptr;  // stretched along the band; none: plain colour

    static constexpr int positionCount = 2;
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(Vector3 start, Vector3 end) {
        positions[0] = start;
        positions[1] = end;
    }

    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
