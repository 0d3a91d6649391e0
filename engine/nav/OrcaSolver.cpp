#include "engine/nav/OrcaSolver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;
// Neighbour grid cells as a share of the search distance.
constexpr float kCellPerRange = 0.5f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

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
    float distance = 0.0f;
    for (size_t i = begin; i < lines.size(); ++i) {
        const OrcaSolver::Line& li = lines[i];
        if (Cross(li.direction, li.point - result) <= distance) continue;
        scratch.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(hardLines));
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
            scratch.push_back(line);
        }
        const Vector2 before = result;
        // Go as far as possible into line i's side while keeping the violations balanced.
        if (Solve2D(scratch, radius, Vector2(-li.direction.y, li.direction.x), true, result) < scratch.size()) {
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
    float maxRadius = 0.0f, maxSpeed = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        positions_[i] = bodies[i].position;
        maxRadius = std::max(maxRadius, bodies[i].radius);
        maxSpeed = std::max(maxSpeed, std::max(bodies[i].maxSpeed, bodies[i].velocity.magnitude()));
    }
    grid_.Build(positions_, std::max(s.neighbourDistance * kCellPerRange, 0.1f));

    uint32_t near[64];
    float nearSq[64];
    for (size_t i = 0; i < n; ++i) {
        const OrcaBody& a = bodies[i];
        if (!a.mobile) {
            velocities[i] = a.velocity;
            continue;
        }
        lines_.clear();
        // The edges of the bounds: hard lines that stop the body crossing them this step.
        if (hasBounds_) {
            const float reach = a.maxSpeed * dt * 2.0f;
            const float gaps[4] = {a.position.x - a.radius - bounds_.x, bounds_.xMax() - a.position.x - a.radius,
                                   a.position.y - a.radius - bounds_.y, bounds_.yMax() - a.position.y - a.radius};
            const Vector2 outward[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (int e = 0; e < 4; ++e) {
                if (gaps[e] > reach) continue;
                const float gap = std::max(gaps[e], 0.0f);
                lines_.push_back({outward[e] * (gap / dt), {-outward[e].y, outward[e].x}});
            }
        }
        const int hard = static_cast<int>(lines_.size());

        // Anything that could reach this body within a couple of steps must be seen, however
        // short the configured distance.
        const float range = std::max(s.neighbourDistance, a.radius + maxRadius + (a.maxSpeed + maxSpeed) * dt * 2.0f);
        const int found = grid_.Nearest(static_cast<uint32_t>(i), range, k, near, nearSq);
        const float wa = 1.0f - std::clamp(a.priority, 0.0f, 1.0f);
        for (int m = 0; m < found; ++m) {
            const OrcaBody& b = bodies[near[m]];
            float share = 1.0f;
            if (b.mobile) {
                const float wb = 1.0f - std::clamp(b.priority, 0.0f, 1.0f);
                share = wa == wb ? 0.5f : (wa + wb > kEpsilon ? wa / (wa + wb) : 0.5f);
            }
            Vector2 relPos = b.position - a.position;
            if (nearSq[m] <= kEpsilon * kEpsilon) {
                // Two bodies on the same spot: both see the pair along one direction picked from
                // their numbers, each from its own end, so they part instead of standing still.
                const size_t lo = std::min<size_t>(i, near[m]), hi = std::max<size_t>(i, near[m]);
                const float angle = static_cast<float>((lo * 2654435761u + hi * 40503u) % 360u) * Mathf::Deg2Rad;
                relPos = Vector2{std::cos(angle), std::sin(angle)} * (i == lo ? 1e-3f : -1e-3f);
            }
            lines_.push_back(HalfPlaneAt(a, relPos, b.velocity, b.radius, share, invTau, invDt));
        }

        Vector2 v;
        const size_t failed = Solve2D(lines_, a.maxSpeed, a.preferred, false, v);
        if (failed < lines_.size()) SolveLeastViolation(lines_, static_cast<size_t>(hard), failed, a.maxSpeed, scratch_, v);
        velocities[i] = v;
    }
}

}  // namespace engine
