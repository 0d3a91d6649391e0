#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/UniformGrid.h"
#include "engine/core/Vector2.h"

namespace engine {

// A uniform grid over points, rebuilt in one pass each step, that finds a point's nearest
// neighbours. Points outside the grid's window (it is kept to a bounded number of cells) are
// filed in the border cells, which keeps every search exact.
class NeighbourGrid {
public:
    // cellSize is the height of the rows; the columns are as wide, or narrower where the points
    // lie dense.
    void Build(std::span<const Vector2> points, float cellSize);

    // Fills the indices of up to `count` points nearest to point `self` within `range` (centre
    // distance; at equal distances the lower index wins) and returns how many, nearest first
    // (ties by index). distSq receives their squared distances. A firstTry radius below the
    // range is searched first (then twice that), and the whole range only when they hold fewer
    // than `count`: a guess of how far the nearest reach saves most of the search when it holds,
    // and changes no result.
    int Nearest(uint32_t self, float range, int count, uint32_t* indices, float* distSq, float firstTry = 0.0f) const;

private:
    UniformGrid cells_;
    std::vector<uint32_t> cellOf_;
    std::vector<float> sx_, sy_;  // points sorted by cell
    std::vector<uint32_t> sIndex_;
    std::vector<Vector2> points_;
    std::vector<float> scratch_;
    mutable std::vector<uint64_t> near_;  // scratch of one search
};

}  // namespace engine
