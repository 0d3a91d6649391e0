/*
 * Sums run counts, total time and longest run for each phase of a frame, and separately for each
 * system within a phase, then reports them as a list or as JSON lines. Durations arrive already
 * measured, and a system's time is not added to its phase's total here. Phase entries are stored
 * without a name and get one when Entries copies them, while a system's entry is named the first
 * time it is timed.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "engine/core/TypeInfo.h"
#include "engine/core/WorldSystem.h"

namespace engine {

namespace {
// A system's part shorter than this a run is below what the profile prints.
constexpr double kSystemFloorSeconds = 1e-6;
}  // namespace

const char* FrameProfile::NameOf(Phase phase) {
    switch (phase) {
        case Phase::Frame: return "frame";
        case Phase::Begin: return "begin";
        case Phase::FixedUpdate: return "fixed_update";
        case Phase::FixedRoutines: return "fixed_routines";
        case Phase::FixedStep: return "fixed_step";
        case Phase::Starts: return "starts";
        case Phase::Update: return "update";
        case Phase::Routines: return "routines";
        case Phase::LateUpdate: return "late_update";
        case Phase::Render: return "render";
        case Phase::Free: return "free";
        case Phase::End: return "end";
        case Phase::Count: break;
    }
    return "?";
}

void FrameProfile::Entry::Add(Clock::duration d) {
    const double s = std::chrono::duration<double>(d).count();
    calls += 1;
    totalSeconds += s;
    maxSeconds = std::max(maxSeconds, s);
}

void FrameProfile::SetEnabled(bool enabled) {
    // Only the change from off to on clears. Enabling twice keeps the sums, and switching off
    // leaves them readable.
    if (enabled && !enabled_) Clear();
    enabled_ = enabled;
}

void FrameProfile::Clear() {
    phases_ = {};
    systems_.clear();
}

void FrameProfile::AddSystem(Phase phase, const WorldSystem& system, Clock::duration d) {
    auto it = std::find_if(systems_.begin(), systems_.end(),
                           [&](const SystemEntries& e) { return e.system == &system; });
    // Systems are matched by address and appended, so reports list them in the order they were
    // first timed. insert may move the storage, hence the iterator is taken from its result.
    if (it == systems_.end()) it = systems_.insert(systems_.end(), SystemEntries{&system, {}});
    Entry& e = it->phases[static_cast<size_t>(phase)];
    if (e.name.empty()) e.name = std::string(NameOf(phase)) + "/" + detail::Demangle(typeid(system).name());
    e.Add(d);
}

std::vector<FrameProfile::Entry> FrameProfile::Entries() const {
    std::vector<Entry> out;
    for (size_t p = 0; p < phases_.size(); ++p) {
        Entry phase = phases_[p];
        phase.name = NameOf(static_cast<Phase>(p));
        out.push_back(phase);
        for (const SystemEntries& s : systems_) {
            const Entry& e = s.phases[p];
            // The call count is tested first so an unused entry never divides by zero. The floor
            // applies to the mean: 10 runs totalling 5 microseconds average 0.5 and are dropped.
            // Phases themselves are not filtered.
            if (e.calls > 0 && e.totalSeconds / static_cast<double>(e.calls) >= kSystemFloorSeconds) out.push_back(e);
        }
    }
    return out;
}

std::string FrameProfile::ToJsonLines() const {
    // At least 1, so a report made before a whole frame is recorded still divides. With 180
    // frames, 360 calls totalling 9 ms give 0.05 ms per frame but a mean of 0.025 ms.
    const double frameCount = static_cast<double>(std::max<uint64_t>(frames(), 1));
    std::string out;
    char line[256];
    for (const Entry& e : Entries()) {
        const double mean = e.calls > 0 ? e.totalSeconds / static_cast<double>(e.calls) : 0.0;
        std::snprintf(line, sizeof line,
                      "{\"phase\": \"%s\", \"calls\": %llu, \"total_ms\": %.4f, \"per_frame_ms\": %.4f, "
                      "\"mean_ms\": %.4f, \"max_ms\": %.4f}\n",
                      e.name.c_str(), static_cast<unsigned long long>(e.calls), e.totalSeconds * 1e3,
                      e.totalSeconds * 1e3 / frameCount, mean * 1e3, e.maxSeconds * 1e3);
        out += line;
    }
    return out;
}

}  // namespace engine
