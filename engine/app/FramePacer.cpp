/*
 * Times frames on a steady clock: Tick measures the gap and its first call starts the schedule,
 * then Wait holds until nextDue_ and moves it on.
 */
#include "engine/app/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::SetFrameCap(int framesPerSecond) {
    cap_ = framesPerSecond > 0 ? framesPerSecond : 0;
    // A cap of 50 gives a period of 20 ms.
    period_ = cap_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_))
                       : Clock::duration{};
}

double FramePacer::Tick() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        nextDue_ = now + period_;
        return 0.0;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

void FramePacer::Wait() {
    if (cap_ <= 0) return;
    Clock::time_point now = Clock::now();
    if (now < nextDue_) {
        // Sleep most of the way, then spin the last stretch: sleeps overshoot by a millisecond.
        auto remaining = nextDue_ - now;
        if (remaining > std::chrono::milliseconds(2)) std::this_thread::sleep_for(remaining - std::chrono::milliseconds(1));
        while (Clock::now() < nextDue_) std::this_thread::yield();
        // Stepping from the due time, not from now, keeps small wake-up delays from adding up.
        nextDue_ += period_;
    } else {
        nextDue_ = now + period_;
    }
}

void FramePacer::Reset() {
    // The next Tick sets last_ and nextDue_ afresh and returns 0.
    started_ = false;
}

}  // namespace engine
