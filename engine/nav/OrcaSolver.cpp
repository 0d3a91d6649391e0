#include "engine/nav/OrcaSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Lanes4.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;
// Neighbour grid cells as a share of the search distance.
constexpr float kCellPerRange = 0.5f;
// A body's first search for its neighbours reaches this much further than its furthest
// neighbour did in the last step (and some more for the way both may have moved).
constexpr float kReachSlack = 1.1f;
// The most lines one body can have: four edges of the bounds and 64 neighbours, padded to
// whole groups of four.
constexpr size_t kMaxLines = 4 + 64 + 3;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Four neighbours at a time; each lane does exactly the arithmetic of the one-at-a-time form,
// so the lines are the same to the last bit.
using namespace lanes;

// Best point on line i that keeps lines [0, i) and the speed circle; false when there is none.
// With `directionOpt`, `target` is a direction to go as far as possible along.
bool OnLine(std::span<const OrcaSolver::Line> lines, size_t i, float radius, Vector2 target, bool directionOpt,
            Vector2& result) {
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
    if (directionOpt) {
        result = li.point + li.direction * (Vector2::Dot(target, li.direction) > 0.0f ? tRight : tLeft);
    } else {
        const float t = std::clamp(Vector2::Dot(li.direction, target - li.point), tLeft, tRight);
        result = li.point + li.direction * t;
    }
    return true;
}

// Incremental 2D linear program: returns lines.size() on success, else the first line that
// could not be met (result then holds the best velocity found before it).
size_t Solve2D(std::span<const OrcaSolver::Line> lines, float radius, Vector2 target, bool directionOpt,
               Vector2& result) {
    if (directionOpt) {
        result = target * radius;
    } else if (target.sqrMagnitude() > radius * radius) {
        result = target.normalized() * radius;
    } else {
        result = target;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Cross(lines[i].direction, lines[i].point - result) > 0.0f) {
            const Vector2 before = result;
            if (!OnLine(lines, i, radius, target, directionOpt, result)) {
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
        if (Solve2D(these, radius, Vector2(-li.direction.y, li.direction.x), true, result) < count) {
            result = before;  // only rounding can get here
        }
        distance = Cross(li.direction, li.point - result);
    }
}

}  // namespace

OrcaSolver::Line OrcaSolver::HalfPlane(const OrcaBody& a, const OrcaBody& b, float share, float timeHorizon,
                                       float dt) {
    return HalfPlaneAt(a, b.position - a.position, b.velocity, b.radius, share, 1.0f / timeHorizon, 1.0f / dt);
}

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
    Vector2 u;
    if (distSq > combinedSq) {
        // Apart: the velocity obstacle is the cone toward the other truncated by a circle of
        // radius combined / timeHorizon around relPos / timeHorizon.
        const Vector2 w = relVel - relPos * invTau;
        const float wLenSq = w.sqrMagnitude();
        const float dot1 = Vector2::Dot(w, relPos);
        if (dot1 < 0.0f && dot1 * dot1 > combinedSq * wLenSq) {
            // Nearest boundary point is on the truncating circle.
            const float wLen = std::sqrt(wLenSq);
            const Vector2 unitW = w * (1.0f / wLen);
            line.direction = {unitW.y, -unitW.x};
            u = unitW * (combined * invTau - wLen);
        } else {
            // Nearest boundary point is on one of the cone's legs.
            // The left leg, or the right one mirrored through its sign (chosen without a branch:
            // which side comes up is a coin toss in a crowd).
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
    line.point = a.velocity + u * share;
    return line;
}

Vector2 OrcaSolver::ChooseVelocity(std::span<const Line> lines, int hardLines, float maxSpeed, Vector2 preferred) {
    Vector2 result;
    size_t failed = Solve2D(lines, maxSpeed, preferred, false, result);
    if (failed < lines.size()) {
        std::vector<Line> scratch;
        SolveLeastViolation(lines, static_cast<size_t>(hardLines), failed, maxSpeed, scratch, result);
    }
    return result;
}

void OrcaSolver::Solve(std::span<const OrcaBody> bodies, float dt, std::span<Vector2> velocities) {
    const size_t n = bodies.size();
    if (n == 0 || dt <= 0.0f) return;
    const Settings s = settings;
    const float invTau = 1.0f / (s.timeHorizon > dt ? s.timeHorizon : dt);
    const float invDt = 1.0f / dt;
    const int k = std::clamp(s.maxNeighbours, 0, 64);

    positions_.resize(n);
    // One more record than bodies: the harmless neighbour that pads a group of four.
    state_.resize(n + 1);
    state_[n] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
    float maxRadius = 0.0f, maxSpeed = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const OrcaBody& b = bodies[i];
        positions_[i] = b.position;
        // How much it gives way; obstacles give none (and take no share: marked below zero).
        const float weight = b.mobile ? 1.0f - std::clamp(b.priority, 0.0f, 1.0f) : -1.0f;
        state_[i] = {b.position.x, b.position.y, b.velocity.x, b.velocity.y, b.radius, weight, 0.0f, 0.0f};
        maxRadius = std::max(maxRadius, bodies[i].radius);
        maxSpeed = std::max(maxSpeed, std::max(bodies[i].maxSpeed, bodies[i].velocity.magnitude()));
    }
    // No body searches further than this (see the range below).
    const float widest = std::max(s.neighbourDistance, 2.0f * maxRadius + 4.0f * maxSpeed * dt);
    grid_.Build(positions_, std::max(widest * kCellPerRange, 0.1f));
    // Bodies that join take their places in the order, and start with no guess.
    reach_.resize(n, 0.0f);
    const float reachMargin = 2.0f * maxSpeed * dt;

    if (lines_.size() < kMaxLines) lines_.resize(kMaxLines);
    uint32_t near[64 + 3];
    float nearSq[64];
    for (size_t i = 0; i < n; ++i) {
        const OrcaBody& a = bodies[i];
        if (!a.mobile) {
            velocities[i] = a.velocity;
            continue;
        }
        // Room for the four edges and every neighbour group, set aside once: the lines are
        // written in place.
        Line* const lines = lines_.data();
        int hard = 0;
        // The edges of the bounds: hard lines that stop the body crossing them this step.
        if (hasBounds_) {
            const float reach = a.maxSpeed * dt * 2.0f;
            const float gaps[4] = {a.position.x - a.radius - bounds_.x, bounds_.xMax() - a.position.x - a.radius,
                                   a.position.y - a.radius - bounds_.y, bounds_.yMax() - a.position.y - a.radius};
            const Vector2 outward[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (int e = 0; e < 4; ++e) {
                if (gaps[e] > reach) continue;
                const float gap = std::max(gaps[e], 0.0f);
                lines[hard++] = {outward[e] * (gap / dt), {-outward[e].y, outward[e].x}};
            }
        }

        // Anything that could reach this body within a couple of steps must be seen, however
        // short the configured distance.
        const float range = std::max(s.neighbourDistance, a.radius + maxRadius + (a.maxSpeed + maxSpeed) * dt * 2.0f);
        // Bodies move little in a step: a little beyond how far its nearest reached last time
        // most likely holds them again (and when it does not, the whole range is searched).
        const float firstTry = reach_[i] > 0.0f ? reach_[i] * kReachSlack + reachMargin : 0.0f;
        const int found = grid_.Nearest(static_cast<uint32_t>(i), range, k, near, nearSq, firstTry);
        reach_[i] = found == k && k > 0 ? std::sqrt(nearSq[k - 1]) : 0.0f;
        const float wa = 1.0f - std::clamp(a.priority, 0.0f, 1.0f);
        // Four neighbours at a time, read straight from their records (padded with the spare one).
        const int groups = (found + 3) / 4;
        uint32_t* lane = near;
        std::fill(lane + found, lane + groups * 4, static_cast<uint32_t>(n));
        Line* out = lines + hard;
        for (int g = 0; g < groups * 4; g += 4) {
            const Floats4 s0 = Load4(&state_[lane[g]].x), s1 = Load4(&state_[lane[g + 1]].x);
            const Floats4 s2 = Load4(&state_[lane[g + 2]].x), s3 = Load4(&state_[lane[g + 3]].x);
            const Floats4 t0 = Load4(&state_[lane[g]].radius), t1 = Load4(&state_[lane[g + 1]].radius);
            const Floats4 t2 = Load4(&state_[lane[g + 2]].radius), t3 = Load4(&state_[lane[g + 3]].radius);
            const Floats4 xy01 = __builtin_shufflevector(s0, s1, 0, 4, 1, 5), xy23 = __builtin_shufflevector(s2, s3, 0, 4, 1, 5);
            const Floats4 v01 = __builtin_shufflevector(s0, s1, 2, 6, 3, 7), v23 = __builtin_shufflevector(s2, s3, 2, 6, 3, 7);
            const Floats4 rw01 = __builtin_shufflevector(t0, t1, 0, 4, 1, 5), rw23 = __builtin_shufflevector(t2, t3, 0, 4, 1, 5);
            const Floats4 bvx = __builtin_shufflevector(v01, v23, 0, 1, 4, 5), bvy = __builtin_shufflevector(v01, v23, 2, 3, 6, 7);
            const Floats4 brad = __builtin_shufflevector(rw01, rw23, 0, 1, 4, 5);
            const Floats4 wb = __builtin_shufflevector(rw01, rw23, 2, 3, 6, 7);
            Floats4 px = __builtin_shufflevector(xy01, xy23, 0, 1, 4, 5) - Splat(a.position.x);
            Floats4 py = __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7) - Splat(a.position.y);
            if (Bits4(px * px + py * py <= Splat(kEpsilon * kEpsilon)) != 0) {
                for (int m = 0; m < 4 && g + m < found; ++m) {
                    if (!(nearSq[g + m] <= kEpsilon * kEpsilon)) continue;
                    // Two bodies on the same spot: both see the pair along one direction picked
                    // from their numbers, each from its own end, so they part instead of standing
                    // still.
                    const size_t lo = std::min<size_t>(i, lane[g + m]), hi = std::max<size_t>(i, lane[g + m]);
                    const float angle = static_cast<float>((lo * 2654435761u + hi * 40503u) % 360u) * Mathf::Deg2Rad;
                    const Vector2 relPos = Vector2{std::cos(angle), std::sin(angle)} * (i == lo ? 1e-3f : -1e-3f);
                    px[m] = relPos.x, py[m] = relPos.y;
                }
            }
            const Floats4 rvx = Splat(a.velocity.x) - bvx, rvy = Splat(a.velocity.y) - bvy;
            const Floats4 distSq = px * px + py * py;
            const Floats4 combined = Splat(a.radius) + brad;
            const Floats4 combinedSq = combined * combined;
            const Ints4 overlapping = distSq <= combinedSq;
            Floats4 dirX = {}, dirY = {}, uX = {}, uY = {};
            // Apart: the velocity obstacle is the cone toward the other truncated by a circle of
            // radius combined / timeHorizon around relPos / timeHorizon. Both ways to its nearest
            // boundary point are worked out and each lane takes its own (which one comes up is a
            // coin toss in a crowd, so a branch would often guess wrong). Skipped when every
            // neighbour of the group overlaps (most groups in a packed crowd); padding lanes
            // count as overlapping, their lines are never read.
            if (Bits4(overlapping | ~LanesBelow(found - g)) != 0xF) {
                const Floats4 wx = rvx - px * Splat(invTau), wy = rvy - py * Splat(invTau);
                const Floats4 wLenSq = wx * wx + wy * wy;
                const Floats4 dot1 = wx * px + wy * py;
                const Ints4 onCircle = (dot1 < Splat(0.0f)) & (dot1 * dot1 > combinedSq * wLenSq);
                // On the truncating circle.
                const Floats4 wLen = Sqrt4(wLenSq);
                const Floats4 inv = Splat(1.0f) / wLen;
                const Floats4 ux = wx * inv, uy = wy * inv;
                const Floats4 cut = combined * Splat(invTau) - wLen;
                // On a leg of the cone: the left one, or the right one mirrored through its sign.
                const Floats4 leg = Sqrt4(distSq - combinedSq);
                const Floats4 side = Select(px * wy - py * wx > Splat(0.0f), Splat(1.0f), Splat(-1.0f));
                const Floats4 c = combined * side;
                const Floats4 f = side / distSq;
                const Floats4 lx = (px * leg - py * c) * f, ly = (px * c + py * leg) * f;
                const Floats4 along = rvx * lx + rvy * ly;
                dirX = Select(onCircle, uy, lx), dirY = Select(onCircle, -ux, ly);
                uX = Select(onCircle, ux * cut, lx * along - rvx);
                uY = Select(onCircle, uy * cut, ly * along - rvy);
            }
            // Already overlapping (common in a packed crowd): get apart within this step, away
            // along the relative velocity the step would need. A lane whose velocity is too
            // small to give a direction is worked out one at a time below.
            Ints4 undirected = {0, 0, 0, 0};
            if (Bits4(overlapping) != 0) {
                const Floats4 ox = rvx - px * Splat(invDt), oy = rvy - py * Splat(invDt);
                const Floats4 oLen = Sqrt4(ox * ox + oy * oy);
                undirected = overlapping & ~(oLen > Splat(kEpsilon));
                const Floats4 oInv = Splat(1.0f) / oLen;
                const Floats4 oux = ox * oInv, ouy = oy * oInv;
                const Floats4 push = combined * Splat(invDt) - oLen;
                dirX = Select(overlapping, ouy, dirX), dirY = Select(overlapping, -oux, dirY);
                uX = Select(overlapping, oux * push, uX), uY = Select(overlapping, ouy * push, uY);
            }
            // a's share of the avoidance: all of it against an obstacle (weight below zero), half
            // against an equal, else by the two weights.
            const Floats4 wsum = Splat(wa) + wb;
            const Floats4 split = Select((Splat(wa) == wb) | ~(wsum > Splat(kEpsilon)), Splat(0.5f), Splat(wa) / wsum);
            const Floats4 share = Select(wb < Splat(0.0f), Splat(1.0f), split);
            const Floats4 ptX = Splat(a.velocity.x) + uX * share, ptY = Splat(a.velocity.y) + uY * share;
            // Four whole lines, {point, direction} each.
            const Floats4 p01 = __builtin_shufflevector(ptX, ptY, 0, 4, 1, 5), p23 = __builtin_shufflevector(ptX, ptY, 2, 6, 3, 7);
            const Floats4 d01 = __builtin_shufflevector(dirX, dirY, 0, 4, 1, 5), d23 = __builtin_shufflevector(dirX, dirY, 2, 6, 3, 7);
            const Floats4 l0 = __builtin_shufflevector(p01, d01, 0, 1, 4, 5), l1 = __builtin_shufflevector(p01, d01, 2, 3, 6, 7);
            const Floats4 l2 = __builtin_shufflevector(p23, d23, 0, 1, 4, 5), l3 = __builtin_shufflevector(p23, d23, 2, 3, 6, 7);
            static_assert(sizeof(Line) == sizeof(Floats4));
            std::memcpy(static_cast<void*>(out + g), &l0, sizeof l0);
            std::memcpy(static_cast<void*>(out + g + 1), &l1, sizeof l1);
            std::memcpy(static_cast<void*>(out + g + 2), &l2, sizeof l2);
            std::memcpy(static_cast<void*>(out + g + 3), &l3, sizeof l3);
            if (Bits4(undirected) != 0) {
                for (int m = 0; m < 4 && g + m < found; ++m) {
                    if (undirected[m] == 0) continue;
                    out[g + m] = HalfPlaneAt(a, {px[m], py[m]}, {bvx[m], bvy[m]}, brad[m], share[m], invTau, invDt);
                }
            }
        }
        const std::span<const Line> these(lines, static_cast<size_t>(hard + found));

        Vector2 v;
        const size_t failed = Solve2D(these, a.maxSpeed, a.preferred, false, v);
        if (failed < these.size()) SolveLeastViolation(these, static_cast<size_t>(hard), failed, a.maxSpeed, scratch_, v);
        velocities[i] = v;
    }
}

}  // namespace engine
