#pragma once

#include <cmath>
#include <cstdint>

#include "engine/content/EnumDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class AvoidanceController;
class DestinationSetter;
class SteeringSystem;
template <class T>
class TypeBuilder;

// What an agent does once it is within endReachedDistance of its destination.
enum class CloseToDestinationMode {
    Stop,                        // stops at the end distance
    ContinueToExactDestination,  // keeps walking until it stands on the destination
};
WIGHTMOOR_ENUM(CloseToDestinationMode, Stop, ContinueToExactDestination)

// Walks its object in a straight line toward a destination (the battlefield is open, so there
// is no path finding), at up to maxSpeed world units per second, moved by the steering system
// in every fixed step. With an AvoidanceController on the same object it flows around other
// agents instead of overlapping them. The destination comes from a DestinationSetter on the
// object, or from SetDestination.
class PathAgent final : public Behaviour {
public:
    // Designer fields.
    bool canMove = true;  // false: the agent stays where it is (others go around it)
    float maxSpeed = 1.0f;
    float endReachedDistance = 0.2f;  // within this distance the destination counts as reached
    CloseToDestinationMode whenCloseToDestination = CloseToDestinationMode::Stop;

    PathAgent() = default;
    PathAgent(const PathAgent& o)
        : Behaviour(o),
          canMove(o.canMove),
          maxSpeed(o.maxSpeed),
          endReachedDistance(o.endReachedDistance),
          whenCloseToDestination(o.whenCloseToDestination) {}
    PathAgent& operator=(const PathAgent& o) {
        Behaviour::operator=(o);
        canMove = o.canMove;
        maxSpeed = o.maxSpeed;
        endReachedDistance = o.endReachedDistance;
        whenCloseToDestination = o.whenCloseToDestination;
        return *this;
    }

    // The destination, for agents without a DestinationSetter (a setter overrides it every step).
    void SetDestination(Vector2 destination);
    void ClearDestination();
    bool hasDestination() const { return hasDestination_; }
    Vector2 destination() const { return destination_; }

    // As of the last fixed step.
    bool reachedDestination() const { return reached_; }
    // Distance to the destination (infinite without one).
    float remainingDistance() const { return remaining_; }
    // The velocity the agent moved with, world units per second.
    Vector2 velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;

    // Content fields: "canMove", "maxSpeed", "endReachedDistance", "whenCloseToDestination".
    static void Describe(TypeBuilder<PathAgent>& t);

private:
    friend class SteeringSystem;
    // The velocity the agent would like this step.
    Vector2 PreferredVelocity(Vector2 position, float dt) const;
    void UpdateProgress(Vector2 position);

    SteeringSystem* system_ = nullptr;
    AvoidanceController* avoidance_ = nullptr;
    DestinationSetter* setter_ = nullptr;
    int32_t index_ = -1;
    Vector2 destination_;
    bool hasDestination_ = false;
    bool reached_ = false;
    float remaining_ = INFINITY;
    Vector2 velocity_;
    Vector2 lastPosition_;  // for agents outside avoidance
};

}  // namespace engine
