#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/nav/NeighbourGrid.h"

namespace engine {

// One body the solver knows about in a step.
struct OrcaBody {
    Vector2 position;
    Vector2 velocity;   // how it moves now (last step's result, plus any scripted motion)
    Vector2 preferred;  // where it would like to go, as a velocity
    float radius = 0.5f;
    float maxSpeed = 0.0f;
    float priority = 0.5f;  // 0..1; the higher, the less it gives way
    // Mobile bodies get a new velocity. The others are obstacles that keep their velocity and
    // give way to nobody, so their neighbours take the whole avoidance on themselves.
    bool mobile = false;
};

// Optimal reciprocal collision avoidance (ORCA) for all bodies at once. For each mobile body,
// every near neighbour rules out a half-plane of velocities that would lead to a collision
// within the time horizon; the body takes its share of the avoidance (half when both have the
// same priority), and a small linear program picks the allowed velocity nearest to the one
// it prefers, within its top speed. When the half-planes leave nothing (a dense crowd), it
// takes the velocity that breaks them least. Bodies already overlapping are pushed apart
// within one step. All velocities are computed from the same start state, so the result does
// not depend on the order of the bodies.
class OrcaSolver {
public:
    struct Settings {
        float timeHorizon = 2.0f;        // seconds ahead that collisions are looked for
        float neighbourDistance = 2.0f;  // how far (centre to centre) neighbours are looked for
        int maxNeighbours = 10;          // the nearest this many are taken into account
    };
    Settings settings;

    // Keeps mobile bodies inside the rectangle (their whole circle).
    void SetBounds(const Rect& bounds) {
        bounds_ = bounds;
        hasBounds_ = true;
    }
    void ClearBounds() { hasBounds_ = false; }
    bool hasBounds() const { return hasBounds_; }
    const Rect& bounds() const { return bounds_; }

    // Computes the new velocity of every mobile body for a step of dt seconds; others copy
    // their velocity. `velocities` must have one place per body.
    void Solve(std::span<const OrcaBody> bodies, float dt, std::span<Vector2> velocities);

    // Bodies of the last solve have left: gone(i) is true for each body i that left, and the
    // rest close up in their order, as they will be passed to the next solve. What the solver
    // remembers of each body (how far its nearest neighbours were) moves with it, so the next
    // search still starts from that body's own guess.
    template <class Gone>
    void RemoveBodies(Gone&& gone) {
        size_t kept = 0;
        for (size_t i = 0; i < reach_.size(); ++i) {
            if (!gone(i)) reach_[kept++] = reach_[i];
        }
        reach_.resize(kept);
    }

    // The half-plane of velocities allowed by one neighbour: the side to the left of the
    // direction through the point.
    struct Line {
        Vector2 point;
        Vector2 direction;
    };
    // The ORCA half-plane of body a with respect to body b, with a's share of the avoidance
    // in [0, 1] (exposed for tests).
    static Line HalfPlane(const OrcaBody& a, const OrcaBody& b, float share, float timeHorizon, float dt);
    // The velocity within maxSpeed nearest to preferred that satisfies every line, or the one
    // that violates them least; the first `hardLines` are never violated (exposed for tests).
    static Vector2 ChooseVelocity(std::span<const Line> lines, int hardLines, float maxSpeed, Vector2 preferred);

private:
    // What a body's neighbours read of it, in half a cache line: its start state, and how much
    // it gives way (below zero for obstacles, which take no share).
    struct alignas(32) Neighbour {
        float x, y, vx, vy, radius, weight, unused0, unused1;
    };
    // Four neighbours as a body sees them, and four lines, one lane each (see OrcaSolver.cpp).
    struct Neighbours4;
    struct Lines4;

    // HalfPlane for a neighbour at relPos (from a) with the reciprocals of the horizon and step.
    static Line HalfPlaneAt(const OrcaBody& a, Vector2 relPos, Vector2 otherVelocity, float otherRadius, float share,
                            float invTau, float invDt);
    // HalfPlaneAt for four neighbours at once, of which the first `count` are real.
    static Lines4 HalfPlanes4(const OrcaBody& a, const Neighbours4& b, int count, float invTau, float invDt);
    // The records of four neighbours as body i sees them (all but the shares).
    Neighbours4 GatherNeighbours(size_t i, const OrcaBody& a, const uint32_t* index, const float* distSq,
                                 int count) const;
    static void StoreLines(const Lines4& lines, Line* out);
    // The edges of the bounds near body a as hard lines; returns how many.
    int BoundaryLines(const OrcaBody& a, float dt, Line* lines) const;

    Rect bounds_;
    bool hasBounds_ = false;
    NeighbourGrid grid_;
    std::vector<Vector2> positions_;
    std::vector<Neighbour> state_;  // by body, and one spare record that pads a group of four
    // By body: how far its furthest wanted neighbour was in the last solve (0: no guess).
    std::vector<float> reach_;
    std::vector<Line> lines_;
    std::vector<Line> scratch_;
};

}  // namespace engine
