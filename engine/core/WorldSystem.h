#pragma once

namespace engine {

class World;

// A part of the engine that takes part in the frame: physics, steering, input, rendering,
// audio. Made by World::GetSystem on first use; systems run in ascending order().
class WorldSystem {
public:
    explicit WorldSystem(World& world) : world_(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    virtual int order() const { return 0; }
    virtual void OnFrameBegin() {}    // first in the frame: read input
    virtual void OnFixedStep() {}     // after FixedUpdate and fixed-step routines
    virtual void OnRender() {}        // after LateUpdate
    virtual void OnFrameEnd() {}      // after destroyed objects are freed

    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace engine
