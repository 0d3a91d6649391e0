#include "engine/nav/OrcaSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Lanes4.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;
// Neighbour grid cells as a share of the search distance.
constexpr float kCellPerRange = 0.5f;
// The most lines one body can have: four edges of the bounds and 64 neighbours, padded to
// whole groups of four.
constexpr size_t kMaxLines = 4 + 64 + 3;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The half-planes are built four neighbours at a time (HalfPlanes4); each lane does exactly the
// arithmetic of the one-neighbour form (HalfPlaneAt), so the lines are the same to the last bit.
using namespace lanes;

// How much of the avoidance a body that gives way by wa takes against each of four neighbours:
// all of it against an obstacle (weight below zero), half against an equal, else by the two
// weights.
[[gnu::always_inline]] inline Floats4 Shares4(Floats4 wa, Floats4 wb) {
    const Floats4 sum = wa + wb;
    const Floats4 split = Blend((wa == wb) | ~(sum > Splat(kEpsilon)), Splat(0.5f), wa / sum);
    return Blend(wb < Splat(0.0f), Splat(1.0f), split);
}

// Best point on line i that keeps lines [0, i) and the speed circle; false when there is none.
// With `directionOpt`, `target` is a direction to go as far as possible along. (A template
// argument: the two programs below each take one kind, and each gets its own loop.)
template <bool directionOpt>
bool OnLine(std::span<const OrcaSolver::Line> lines, size_t i, float radius, Vector2 target, Vector2& result) {
    const OrcaSolver::Line& li = lines[i];
    const float dot = Vector2::Dot(li.point, li.direction);
    const float disc = dot * dot + radius * radius - li.point.sqrMagnitude();
    if (disc < 0.0f) return false;  // the line misses the speed circle
    const float root = std::sqrt(disc);
    float tLeft = -dot - root;
    float tRight = -dot + root;
    for (size_t j = 0; j < i; ++j) {
        const OrcaSolver::Line& lj = lines[j];
        const float denom = Cross(li.direction, lj.direction);
        const float numer = Cross(lj.direction, li.point - lj.point);
        if (std::fabs(denom) <= kEpsilon) {
            if (numer < 0.0f) return false;  // parallel and on the wrong side
            continue;
        }
        const float t = numer / denom;
        if (denom >= 0.0f) {
            tRight = std::min(tRight, t);
        } else {
            tLeft = std::max(tLeft, t);
        }
        if (tLeft > tRight) return false;
    }
    if constexpr (directionOpt) {
        result = li.point + li.direction * (Vector2::Dot(target, li.direction) > 0.0f ? tRight : tLeft);
    } else {
        const float t = std::clamp(Vector2::Dot(li.direction, target - li.point), tLeft, tRight);
        result = li.point + li.direction * t;
    }
    return true;
}

// Incremental 2D linear program: returns lines.size() on success, else the first line that
// could not be met (result then holds the best velocity found before it).
template <bool directionOpt>
size_t Solve2D(std::span<const OrcaSolver::Line> lines, float radius, Vector2 target, Vector2& result) {
    if constexpr (directionOpt) {
        result = target * radius;
    } else if (target.sqrMagnitude() > radius * radius) {
        result = target.normalized() * radius;
    } else {
        result = target;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Cross(lines[i].direction, lines[i].point - result) > 0.0f) {
            const Vector2 before = result;
            if (!OnLine<directionOpt>(lines, i, radius, target, result)) {
                result = before;
                return i;
            }
        }
    }
    return lines.size();
}

// When no velocity meets every line: from the first failing line on, the velocity that
// minimises the largest violation of the soft lines, keeping the hard ones.
void SolveLeastViolation(std::span<const OrcaSolver::Line> lines, size_t hardLines, size_t begin, float radius,
                         std::vector<OrcaSolver::Line>& scratch, Vector2& result) {
    // The scratch lines are written in place: at most one per line before i.
    if (scratch.size() < lines.size()) scratch.resize(lines.size());
    OrcaSolver::Line* const work = scratch.data();
    std::copy(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(hardLines), work);
    float distance = 0.0f;
    for (size_t i = begin; i < lines.size(); ++i) {
        const OrcaSolver::Line& li = lines[i];
        if (Cross(li.direction, li.point - result) <= distance) continue;
        size_t count = hardLines;
        for (size_t j = hardLines; j < i; ++j) {
            const OrcaSolver::Line& lj = lines[j];
            OrcaSolver::Line line;
            const float det = Cross(li.direction, lj.direction);
            if (std::fabs(det) <= kEpsilon) {
                if (Vector2::Dot(li.direction, lj.direction) > 0.0f) continue;  // same way: j is no tighter
                line.point = (li.point + lj.point) * 0.5f;
            } else {
                line.point = li.point + li.direction * (Cross(lj.direction, li.point - lj.point) / det);
            }
            line.direction = (lj.direction - li.direction).normalized();
            work[count++] = line;
        }
        const Vector2 before = result;
        // Go as far as possible into line i's side while keeping the violations balanced.
        const std::span<const OrcaSolver::Line> these(work, count);
        if (Solve2D<true>(these, radius, Vector2(-li.direction.y, li.direction.x), result) < count) {
            result = before;  // only rounding can get here
        }
        distance = Cross(li.direction, li.point - result);
    }
}

// The velocity within maxSpeed nearest to preferred that every line allows, or, when none is
// allowed, the one that breaks the soft lines least. The programs keep to the speed circle, but
// their rounding does not: where two lines are nearly parallel they meet far away, and the
// arithmetic on such far points can land well outside the circle. The result is brought back
// onto it, so no body is ever sent faster than its top speed.
Vector2 Choose(std::span<const OrcaSolver::Line> lines, size_t hardLines, float maxSpeed, Vector2 preferred,
               std::vector<OrcaSolver::Line>& scratch) {
    Vector2 v;
    const size_t failed = Solve2D<false>(lines, maxSpeed, preferred, v);
    if (failed < lines.size()) SolveLeastViolation(lines, hardLines, failed, maxSpeed, scratch, v);
    const float speedSq = v.sqrMagnitude();
    if (speedSq > maxSpeed * maxSpeed) v = v * (maxSpeed / std::sqrt(speedSq));
    return v;
}

}  // namespace

OrcaSolver::Line OrcaSolver::HalfPlane(const OrcaBody& a, const OrcaBody& b, float share, float timeHorizon,
                                       float dt) {
    return HalfPlaneAt(a, b.position - a.position, b.velocity, b.radius, share, 1.0f / timeHorizon, 1.0f / dt);
}

Vector2 OrcaSolver::ChooseVelocity(std::span<const Line> lines, int hardLines, float maxSpeed, Vector2 preferred) {
    std::vector<Line> scratch;
    return Choose(lines, static_cast<size_t>(hardLines), maxSpeed, preferred, scratch);
}

// ---- One neighbour's half-plane, and four at once ------------------------------------------

// Inlined into the solve loop: it runs for every neighbour of every body, and a call returns
// its line through memory.
[[gnu::always_inline]] inline OrcaSolver::Line OrcaSolver::HalfPlaneAt(const OrcaBody& a, Vector2 relPos,
                                                                        Vector2 otherVelocity, float otherRadius,
                                                                        float share, float invTau, float invDt) {
    const Vector2 relVel = a.velocity - otherVelocity;
    const float distSq = relPos.sqrMagnitude();
    const float combined = a.radius + otherRadius;
    const float combinedSq = combined * combined;
    Line line;
    Vector2 u;  // the smallest change of the relative velocity that leaves the velocity obstacle
    if (distSq > combinedSq) {
        // Apart: the velocity obstacle is the cone toward the other truncated by a circle of
        // radius combined / timeHorizon around relPos / timeHorizon.
        const Vector2 w = relVel - relPos * invTau;
        const float wLenSq = w.sqrMagnitude();
        const float dot1 = Vector2::Dot(w, relPos);
        if (dot1 < 0.0f && dot1 * dot1 > combinedSq * wLenSq) {
            // The nearest boundary point is on the truncating circle.
            const float wLen = std::sqrt(wLenSq);
            const Vector2 unitW = w * (1.0f / wLen);
            line.direction = {unitW.y, -unitW.x};
            u = unitW * (combined * invTau - wLen);
        } else {
            // The nearest boundary point is on a leg of the cone: the left leg, or the right one
            // mirrored through the sign (taken without a branch: which side it is is close to
            // random in a crowd, so a branch would often be mispredicted).
            const float leg = std::sqrt(distSq - combinedSq);
            const float side = Cross(relPos, w) > 0.0f ? 1.0f : -1.0f;
            const float c = combined * side;
            line.direction = Vector2(relPos.x * leg - relPos.y * c, relPos.x * c + relPos.y * leg) * (side / distSq);
            u = line.direction * Vector2::Dot(relVel, line.direction) - relVel;
        }
    } else {
        // Already overlapping: get apart within this step.
        const Vector2 w = relVel - relPos * invDt;
        const float wLen = w.magnitude();
        Vector2 unitW;
        if (wLen > kEpsilon) {
            unitW = w * (1.0f / wLen);
        } else if (distSq > kEpsilon * kEpsilon) {
            unitW = relPos * (-1.0f / std::sqrt(distSq));
        } else {
            unitW = {1.0f, 0.0f};  // exactly on top of each other: the caller breaks the tie
        }
        line.direction = {unitW.y, -unitW.x};
        u = unitW * (combined * invDt - wLen);
    }
    // a takes its share of the change; the other takes the rest.
    line.point = a.velocity + u * share;
    return line;
}

// Four neighbours as body a sees them, one lane each.
struct OrcaSolver::Neighbours4 {
    Floats4 relX, relY;  // position relative to a
    Floats4 vx, vy;
    Floats4 radius;
    Floats4 weight;  // how much it gives way, below zero for an obstacle
    Floats4 share;   // a's share of the avoidance
};

// Four lines, one lane each.
struct OrcaSolver::Lines4 {
    Floats4 pointX, pointY, directionX, directionY;
    // Lanes (as bits) that overlap with next to no relative velocity, which gives no direction:
    // their lines are left to HalfPlaneAt.
    int undirected = 0;
};

[[gnu::always_inline]] inline OrcaSolver::Neighbours4 OrcaSolver::GatherNeighbours(size_t i, const OrcaBody& a,
                                                                                    const uint32_t* index,
                                                                                    const float* distSq,
                                                                                    int count) const {
    // Two loads of four per record (x, y, vx, vy, then radius, weight and two unused), one
    // record per row; transposed, the rows become one lane per neighbour.
    const Neighbour* records = state_.data();
    Floats4 x = Load4(&records[index[0]].x), y = Load4(&records[index[1]].x);
    Floats4 vx = Load4(&records[index[2]].x), vy = Load4(&records[index[3]].x);
    Transpose4(x, y, vx, vy);
    Floats4 radius = Load4(&records[index[0]].radius), weight = Load4(&records[index[1]].radius);
    Floats4 unused0 = Load4(&records[index[2]].radius), unused1 = Load4(&records[index[3]].radius);
    Transpose4(radius, weight, unused0, unused1);

    Neighbours4 b;
    b.relX = x - Splat(a.position.x);
    b.relY = y - Splat(a.position.y);
    b.vx = vx;
    b.vy = vy;
    b.radius = radius;
    if (MoveMask(b.relX * b.relX + b.relY * b.relY <= Splat(kEpsilon * kEpsilon)) != 0) {
        for (int m = 0; m < count; ++m) {
            if (!(distSq[m] <= kEpsilon * kEpsilon)) continue;
            // Two bodies on the same spot: both see the pair along one direction picked from
            // their numbers, each from its own end, so they part instead of standing still.
            const size_t lo = std::min<size_t>(i, index[m]), hi = std::max<size_t>(i, index[m]);
            const float angle = static_cast<float>((lo * 2654435761u + hi * 40503u) % 360u) * Mathf::Deg2Rad;
            const Vector2 relPos = Vector2{std::cos(angle), std::sin(angle)} * (i == lo ? 1e-3f : -1e-3f);
            SetLane(b.relX, m, relPos.x);
            SetLane(b.relY, m, relPos.y);
        }
    }
    b.weight = weight;
    return b;
}

[[gnu::always_inline]] inline OrcaSolver::Lines4 OrcaSolver::HalfPlanes4(const OrcaBody& a, const Neighbours4& b,
                                                                          int count, float invTau, float invDt) {
    const Floats4 px = b.relX, py = b.relY;
    const Floats4 rvx = Splat(a.velocity.x) - b.vx, rvy = Splat(a.velocity.y) - b.vy;
    const Floats4 distSq = px * px + py * py;
    const Floats4 combined = Splat(a.radius) + b.radius;
    const Floats4 combinedSq = combined * combined;
    const Ints4 overlapping = distSq <= combinedSq;
    Floats4 dirX = {}, dirY = {}, uX = {}, uY = {};
    // Apart. Both ways to the nearest boundary point (the truncating circle, a leg of the cone)
    // are worked out and each lane takes its own: which one it is is close to random in a crowd,
    // so a branch per lane would often be mispredicted. Skipped when every lane overlaps (most
    // groups in a packed crowd); lanes past `count` count as overlapping, their lines are never
    // read.
    if (MoveMask(overlapping | ~LanesBelow(count)) != 0xF) {
        const Floats4 wx = rvx - px * Splat(invTau), wy = rvy - py * Splat(invTau);
        const Floats4 wLenSq = wx * wx + wy * wy;
        const Floats4 dot1 = wx * px + wy * py;
        const Ints4 onCircle = (dot1 < Splat(0.0f)) & (dot1 * dot1 > combinedSq * wLenSq);
        // On the truncating circle.
        const Floats4 wLen = Sqrt(wLenSq);
        const Floats4 inv = Splat(1.0f) / wLen;
        const Floats4 ux = wx * inv, uy = wy * inv;
        const Floats4 cut = combined * Splat(invTau) - wLen;
        // On a leg of the cone: the left one, or the right one mirrored through the sign.
        const Floats4 leg = Sqrt(distSq - combinedSq);
        const Floats4 side = Blend(px * wy - py * wx > Splat(0.0f), Splat(1.0f), Splat(-1.0f));
        const Floats4 c = combined * side;
        const Floats4 f = side / distSq;
        const Floats4 lx = (px * leg - py * c) * f, ly = (px * c + py * leg) * f;
        const Floats4 along = rvx * lx + rvy * ly;
        dirX = Blend(onCircle, uy, lx);
        dirY = Blend(onCircle, -ux, ly);
        uX = Blend(onCircle, ux * cut, lx * along - rvx);
        uY = Blend(onCircle, uy * cut, ly * along - rvy);
    }
    // Already overlapping (common in a packed crowd): get apart within this step.
    Lines4 lines;
    if (MoveMask(overlapping) != 0) {
        const Floats4 ox = rvx - px * Splat(invDt), oy = rvy - py * Splat(invDt);
        const Floats4 oLen = Sqrt(ox * ox + oy * oy);
        lines.undirected = MoveMask(overlapping & ~(oLen > Splat(kEpsilon)));
        const Floats4 oInv = Splat(1.0f) / oLen;
        const Floats4 oux = ox * oInv, ouy = oy * oInv;
        const Floats4 push = combined * Splat(invDt) - oLen;
        dirX = Blend(overlapping, ouy, dirX);
        dirY = Blend(overlapping, -oux, dirY);
        uX = Blend(overlapping, oux * push, uX);
        uY = Blend(overlapping, ouy * push, uY);
    }
    lines.pointX = Splat(a.velocity.x) + uX * b.share;
    lines.pointY = Splat(a.velocity.y) + uY * b.share;
    lines.directionX = dirX;
    lines.directionY = dirY;
    return lines;
}

[[gnu::always_inline]] inline void OrcaSolver::StoreLines(const Lines4& lines, Line* out) {
    // One lane per line becomes one line {point, direction} per four floats.
    static_assert(sizeof(Line) == 4 * sizeof(float));
    Floats4 l0 = lines.pointX, l1 = lines.pointY, l2 = lines.directionX, l3 = lines.directionY;
    Transpose4(l0, l1, l2, l3);
    Store4(out, l0);
    Store4(out + 1, l1);
    Store4(out + 2, l2);
    Store4(out + 3, l3);
}

int OrcaSolver::BoundaryLines(const OrcaBody& a, float dt, Line* lines) const {
    if (!hasBounds_) return 0;
    // Only the edges it could reach within a couple of steps.
    const float reach = a.maxSpeed * dt * 2.0f;
    const float gaps[4] = {a.position.x - a.radius - bounds_.x, bounds_.xMax() - a.position.x - a.radius,
                           a.position.y - a.radius - bounds_.y, bounds_.yMax() - a.position.y - a.radius};
    const Vector2 outward[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int count = 0;
    for (int e = 0; e < 4; ++e) {
        if (gaps[e] > reach) continue;
        const float gap = std::max(gaps[e], 0.0f);
        lines[count++] = {outward[e] * (gap / dt), {-outward[e].y, outward[e].x}};
    }
    return count;
}

// ---- The solve -------------------------------------------------------------------------------

void OrcaSolver::Solve(std::span<const OrcaBody> bodies, float dt, std::span<Vector2> velocities) {
    const size_t n = bodies.size();
    if (n == 0 || dt <= 0.0f) return;
    const Settings s = settings;
    const float invTau = 1.0f / (s.timeHorizon > dt ? s.timeHorizon : dt);
    const float invDt = 1.0f / dt;
    const int k = std::clamp(s.maxNeighbours, 0, 64);

    // The start state every body reads of its neighbours, and the grid that finds them.
    positions_.resize(n);
    state_.resize(n + 1);
    state_[n] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};  // the spare: harmless padding
    float maxRadius = 0.0f, maxSpeed = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const OrcaBody& b = bodies[i];
        positions_[i] = b.position;
        // How much it gives way; obstacles give none (and take no share: marked below zero).
        const float weight = b.mobile ? 1.0f - std::clamp(b.priority, 0.0f, 1.0f) : -1.0f;
        state_[i] = {b.position.x, b.position.y, b.velocity.x, b.velocity.y, b.radius, weight, 0.0f, 0.0f};
        maxRadius = std::max(maxRadius, b.radius);
        // The searches reach as far as the fastest permitted speed: a body's last velocity may
        // hold a scripted jump (a push, a revival), which would make every search of the step
        // reach across the field.
        if (b.mobile) maxSpeed = std::max(maxSpeed, b.maxSpeed);
    }
    // No body searches further than this (see the range below).
    const float widest = std::max(s.neighbourDistance, 2.0f * maxRadius + 4.0f * maxSpeed * dt);
    grid_.Build(positions_, std::max(widest * kCellPerRange, 0.1f));
    // Bodies that join take their places in the order, and start with no guess.
    reach_.resize(n, 0.0f);

    // Room for the edges and every neighbour group, set aside once: the lines are written in place.
    if (lines_.size() < kMaxLines) lines_.resize(kMaxLines);
    Line* const lines = lines_.data();
    uint32_t near[64 + 3];
    float nearSq[64];
    for (size_t i = 0; i < n; ++i) {
        const OrcaBody& a = bodies[i];
        if (!a.mobile) {
            velocities[i] = a.velocity;
            continue;
        }
        // The edges of the bounds: hard lines that stop the body crossing them this step.
        const int hard = BoundaryLines(a, dt, lines);

        // The nearest neighbours. Anything that could reach this body within a couple of steps
        // must be seen, however short the configured distance. No body moves further in a step
        // than its top speed allows, so the circle around it as far as its furthest wanted
        // neighbour was last time, widened by both of their steps (and a hair for rounding),
        // holds those neighbours again, unless one has gone or was pushed; then the grid widens
        // the search.
        const float range = std::max(s.neighbourDistance, a.radius + maxRadius + (a.maxSpeed + maxSpeed) * dt * 2.0f);
        const float firstTry = reach_[i] > 0.0f ? (reach_[i] + (a.maxSpeed + maxSpeed) * dt) * 1.001f : 0.0f;
        const int found = grid_.Nearest(static_cast<uint32_t>(i), range, k, near, nearSq, firstTry);
        reach_[i] = found == k && k > 0 ? std::sqrt(nearSq[k - 1]) : 0.0f;

        // One half-plane per neighbour, four at a time (the last group padded with the spare record).
        std::fill(near + found, near + (found + 3) / 4 * 4, static_cast<uint32_t>(n));
        const Floats4 wa = Splat(1.0f - std::clamp(a.priority, 0.0f, 1.0f));
        Line* const out = lines + hard;
        for (int g = 0; g < found; g += 4) {
            Neighbours4 b = GatherNeighbours(i, a, near + g, nearSq + g, std::min(found - g, 4));
            b.share = Shares4(wa, b.weight);
            const Lines4 four = HalfPlanes4(a, b, found - g, invTau, invDt);
            StoreLines(four, out + g);
            if (four.undirected == 0) continue;
            for (int m = 0; m < 4 && g + m < found; ++m) {
                if ((four.undirected >> m & 1) == 0) continue;
                out[g + m] = HalfPlaneAt(a, {b.relX[m], b.relY[m]}, {b.vx[m], b.vy[m]}, b.radius[m], b.share[m], invTau,
                                         invDt);
            }
        }

        // The velocity nearest the preferred one that the lines allow, or the one that breaks
        // them least, within its top speed.
        const std::span<const Line> these(lines, static_cast<size_t>(hard + found));
        velocities[i] = Choose(these, static_cast<size_t>(hard), a.maxSpeed, a.preferred, scratch_);
    }
}

}  // namespace engine
