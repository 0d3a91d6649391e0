#pragma once

#include <cstdint>

namespace engine {

// The world's clock. Game time follows timeScale (0 stops it, and with it the fixed steps);
// unscaled time is the real time that passed. Inside a fixed step deltaTime reads the fixed step.
struct Time {
    float deltaTime = 0.0f;          // game seconds of this frame (or of this fixed step)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float frameDeltaTime = 0.0f;     // game seconds of this frame, the same inside fixed steps
    float smoothDeltaTime = 1.0f / 60.0f;  // real seconds per frame, smoothed over recent frames
    float fixedDeltaTime = 0.02f;    // game seconds of one fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  // a frame never counts more real time than this
    float timeScale = 1.0f;
    double time = 0.0;               // game seconds since start, at the start of this frame
    double unscaledTime = 0.0;       // real seconds since start, at the start of this frame
    double fixedTime = 0.0;          // game seconds of fixed steps run so far
    uint64_t frameCount = 0;         // frames started so far (the first frame is 1)
    uint64_t fixedStepCount = 0;     // fixed steps run so far
    bool inFixedTimeStep = false;    // true while FixedUpdate and the physics step run

    // Frames per second, from the smoothed real frame time.
    float frameRate() const { return smoothDeltaTime > 0.0f ? 1.0f / smoothDeltaTime : 0.0f; }
};

}  // namespace engine
