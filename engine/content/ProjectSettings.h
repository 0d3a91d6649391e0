#pragma once

#include "engine/content/ReadContext.h"
#include "engine/core/Layers.h"

namespace engine {

class World;

// The project-wide settings file (type "ProjectSettings"): the 32 layer names, which layers'
// colliders touch, and the fixed step. Without such a file the engine's defaults hold.
//
//   { "type": "ProjectSettings", "fixedTimestep": 0.02,
//     "layers": { "0": "Default", "8": "Player" },
//     "ignoreCollisions": [["Player", "Player"]] }
struct ProjectSettings {
    Layers layers;
    float fixedTimestep = 0.02f;

    // Gives a world these layers, this collision matrix and this fixed step.
    void ApplyTo(World& world) const;

    // Reads a settings file; problems go to ctx and leave the defaults in place.
    static ProjectSettings Read(const json::Value& root, ReadContext& ctx);
};

}  // namespace engine
