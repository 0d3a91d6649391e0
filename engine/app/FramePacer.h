#pragma once

#include <chrono>

namespace engine {

// Measures the real time between frames and holds a frame-rate cap: Wait() sleeps until the
// next frame is due (a cap of 0 waits for nothing; vsync then paces on its own). Frames that
// run late are not made up for: the schedule restarts from now, so a stall never causes a burst.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int frameCap = 0) { SetFrameCap(frameCap); }
    void SetFrameCap(int framesPerSecond);
    int frameCap() const { return cap_; }

    // Seconds since the previous call (the first call gives 0).
    double Tick();
    void Wait();
    // Forget the time that passed (after a pause in the background).
    void Reset();

private:
    int cap_ = 0;
    Clock::duration period_{};
    Clock::time_point last_{};
    Clock::time_point nextDue_{};
    bool started_ = false;
};

}  // namespace engine
