#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class World;
struct RoutineState;

// A timed routine: a C++20 coroutine owned by a behaviour and run by the world's scheduler.
//
//   engine::Routine Spawner::Waves() {
//       for (int i = 0; i < 3; ++i) {
//           SpawnWave(i);
//           co_await engine::WaitForSeconds(2.0f);  // game time
//       }
//   }
//   StartRoutine(Waves());
//
// Write routines as member functions (or free functions taking what they need by value);
// never as lambdas with captures, whose captures die before the routine does.
// A routine may co_await another Routine: the inner one runs at once, and the outer one goes
// on when it has finished. Deactivating the owner's game object stops its routines.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;           // the scheduler entry running this chain
        std::coroutine_handle<> continuation{};  // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine inside another runs it as a nested step.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_{};
};

// Identifies a started routine, for StopRoutine. The empty handle names nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Waits the given seconds of game time (stands still while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of real time (runs on during a pause).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the routines of the next frame run (after that frame's Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next fixed step (after that step's FixedUpdate).
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is tested once a frame, after Update.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

enum class RoutineWait : uint8_t { None, GameTime, RealTime, NextFrame, FixedStep, Until };

// One running routine (with any routines it is awaiting).
struct RoutineState {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root{};
    std::coroutine_handle<> leaf{};  // the innermost routine, the one to resume
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;       // game or real seconds, for the timed waits
    uint64_t afterStep = 0;    // frame or fixed-step count that must be passed
    const std::function<bool()>* condition = nullptr;
    bool stopped = false;
    bool finished = false;
    class RoutineScheduler* scheduler = nullptr;
};

// Runs the world's routines at the points of the frame where their waits can end.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns its handle (empty if it ended
    // in that first step).
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    // Frame points (called by the world).
    void ResumeFixedStep();
    void ResumeFrame();
    void Compact();      // destroys ended and stopped routines
    void DestroyAll();

    World& world() const { return world_; }

private:
    void Resume(RoutineState& s);
    bool Ready(const RoutineState& s) const;

    World& world_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 1;
    RoutineState* running_ = nullptr;
    size_t ended_ = 0;  // entries waiting for Compact
};

}  // namespace engine
