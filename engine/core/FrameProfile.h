#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class WorldSystem;

// What the world's frames cost, phase by phase, summed over the frames since the profile was
// switched on (World::profile()). Off by default: then the frame only tests the flag, once a
// phase. The phases are the frame's own order (see World), each system's part of its hooks
// counted apart as well ("fixed_step/Physics2D"). Written as one JSON object a line, which any
// tool reads:
//
//   {"phase": "update", "calls": 180, "total_ms": 4.1203, "per_frame_ms": 0.0229, "mean_ms": 0.0229, "max_ms": 0.3101}
//
// `calls` counts the phase's runs (a fixed-step phase runs once per fixed step), `per_frame_ms`
// is its share of an average frame, `mean_ms` and `max_ms` are per run.
class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    enum class Phase : uint8_t {
        Frame,          // the whole of World::Frame
        Begin,          // systems' OnFrameBegin (input, the interface's pointer)
        FixedUpdate,    // in each fixed step: pending Starts and FixedUpdate
        FixedRoutines,  // in each fixed step: routines waiting for it
        FixedStep,      // in each fixed step: systems' OnFixedStep (steering, physics and triggers)
        Starts,         // pending Starts before Update
        Update,
        Routines,       // routines whose waits are over
        LateUpdate,
        Render,         // systems' OnRender (the world and the interface drawn)
        Free,           // destroyed objects and ended routines freed
        End,            // systems' OnFrameEnd
        Count,
    };
    static const char* NameOf(Phase phase);

    struct Entry {
        std::string name;
        uint64_t calls = 0;
        double totalSeconds = 0.0;
        double maxSeconds = 0.0;
        void Add(Clock::duration d);
    };

    bool enabled() const { return enabled_; }
    // Switching on starts counting afresh.
    void SetEnabled(bool enabled);
    void Clear();

    void Add(Phase phase, Clock::duration d) { phases_[static_cast<size_t>(phase)].Add(d); }
    // A system's part of a phase (Begin, FixedStep, Render or End).
    void AddSystem(Phase phase, const WorldSystem& system, Clock::duration d);

    uint64_t frames() const { return phases_[static_cast<size_t>(Phase::Frame)].calls; }
    // The phases in frame order, each followed by its systems' parts (those of a microsecond
    // or more a run: a system that does nothing in a hook is left out).
    std::vector<Entry> Entries() const;
    std::string ToJsonLines() const;

private:
    struct SystemEntries {
        const WorldSystem* system;
        std::array<Entry, static_cast<size_t>(Phase::Count)> phases;
    };

    bool enabled_ = false;
    std::array<Entry, static_cast<size_t>(Phase::Count)> phases_{};
    std::vector<SystemEntries> systems_;
};

}  // namespace engine
