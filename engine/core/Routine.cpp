/*
 * Runs coroutines on behalf of behaviours, one RoutineState for each started routine. Start
 * resumes it at once; an awaitable then records in the state what to wait for, and ResumeFrame or
 * ResumeFixedStep resumes the leaf, the innermost coroutine, when that has come. Nested routines
 * share the root's state and return to their parent through a continuation. Stopping marks the
 * state, and the frames are destroyed later by Compact or DestroyAll.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Comparisons of clock readings allow for the rounding of summed frame times, so that 50
// frames of 0.02 s end a 1-second wait.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// ---- Routine -----------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // A Routine owns its coroutine frame, so the old frame goes first and the source is
        // emptied; otherwise two destructors would destroy the same frame.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Hands the parent's state down and makes the nested routine the leaf. If A awaits B and B waits a
// second, the scheduler resumes B directly, and A goes on only when B ends.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    h_.promise().state = state;
    h_.promise().continuation = parent;
    if (state != nullptr) state->leaf = h_;
    return h_;  // the nested routine runs at once
}

// Passes control back to the awaiting parent when a nested routine ends. A root has no parent, and
// a stopped routine must not run its parent on, so both return to the resume call in the scheduler
// instead.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && p.state != nullptr && !p.state->stopped) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// Called while the exception is being handled, so the bare throw raises it again to read its text.
// The error goes no further: a parent cannot catch it, because setting stopped makes FinalAwaiter
// skip the parent and the whole chain ends.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (state != nullptr) {
        state->stopped = true;
        if (state->owner != nullptr && state->owner->hasWorld()) {
            state->owner->world().log().Error("A routine of '" + state->owner->name() +
                                              "' stopped on an error: " + what);
        }
    }
}

// ---- awaitables --------------------------------------------------------------------------

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = RoutineWait::GameTime;
    // Counts from the clock's current reading: a 2-second wait begun at 3.0 wakes at 5.0. A wait
    // of zero or less is ready at the next frame pass.
    s->wakeAt = s->scheduler->world().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = RoutineWait::RealTime;
    s->wakeAt = s->scheduler->world().time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = RoutineWait::NextFrame;
    // Ready needs a later count than this one, so a routine that starts waiting before the frame
    // pass is not resumed in the same frame. NextFixedStep does the same with the fixed-step
    // count.
    s->afterStep = s->scheduler->world().time().frameCount;
}

void NextFixedStep::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = RoutineWait::FixedStep;
    s->afterStep = s->scheduler->world().time().fixedStepCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = RoutineWait::Until;
    // Points into the awaitable, which stays in the suspended coroutine's frame; Resume clears the
    // pointer before the routine goes on and the awaitable dies.
    s->condition = &condition;
}

// ---- scheduler ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

// Runs the routine up to its first wait before returning, so a routine that ends or is stopped by
// then gives an empty handle.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = nextId_++;
    s.owner = owner;
    s.scheduler = this;
    // The state takes over the frame here, and Compact or DestroyAll destroys it.
    s.root = routine.release();
    s.root.promise().state = &s;
    s.leaf = s.root;
    // Listed before it runs, so that a StopAll made inside the routine finds it. The reference s
    // stays good if the list grows, because the list holds pointers to separately allocated
    // states.
    states_.push_back(std::move(state));
    ++owner->routineCount_;
    Resume(s);
    if (s.finished || s.stopped) return {};
    return {s.id};
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = RoutineWait::None;
    s.condition = nullptr;
    // A routine may start another from inside itself, which nests Resume; the outer one must
    // become the running routine again afterwards.
    RoutineState* outer = running_;
    running_ = &s;
    s.leaf.resume();
    running_ = outer;
    if (s.root.done() && !s.finished) {
        s.finished = true;
        if (s.owner != nullptr && s.owner->routineCount_ > 0) --s.owner->routineCount_;
        // An empty owner tells Stop, StopAll and DestroyAll that this routine has already left its
        // owner's count.
        s.owner = nullptr;
        ++ended_;
    } else if (s.stopped && s.owner != nullptr) {
        // Stopped by its own hand (an error, or its owner switched off inside it).
        if (s.owner->routineCount_ > 0) --s.owner->routineCount_;
        s.owner = nullptr;
        ++ended_;
    }
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    const Time& t = world_.time();
    switch (s.wait) {
        case RoutineWait::GameTime: return t.time + kTimeSlack >= s.wakeAt;
        case RoutineWait::RealTime: return t.unscaledTime + kTimeSlack >= s.wakeAt;
        case RoutineWait::NextFrame: return t.frameCount > s.afterStep;
        case RoutineWait::Until: return s.condition != nullptr && (*s.condition)();
        // Fixed-step waits are left to ResumeFixedStep.
        case RoutineWait::FixedStep:
        case RoutineWait::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFixedStep() {
    ENGINE_CHECK(running_ == nullptr, "the routines' fixed-step pass was entered from inside a routine");
    uint64_t step = world_.time().fixedStepCount;
    // The size is read once, so routines started during the pass, which have already run to their
    // first wait, are not visited until the next. Indexing stays valid when Start grows the list,
    // and stopping a routine removes nothing from it. ResumeFrame relies on the same.
    for (size_t i = 0, n = states_.size(); i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.finished || s.stopped || s.wait != RoutineWait::FixedStep) continue;
        if (step > s.afterStep) Resume(s);
    }
}

void RoutineScheduler::ResumeFrame() {
    ENGINE_CHECK(running_ == nullptr, "the routines' frame pass was entered from inside a routine");
    for (size_t i = 0, n = states_.size(); i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.finished || s.stopped) continue;
        if (Ready(s)) Resume(s);
    }
    // Waits for the loop to end because it moves the list's entries. With 84 states it takes 26
    // ended ones (104 > 100) to compact; the 16 spares short lists the work.
    if (ended_ * 4 > states_.size() + 16) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& p : states_) {
        RoutineState& s = *p;
        if (s.id != handle.id) continue;
        if (s.finished || s.stopped) return;
        s.stopped = true;
        // A routine that stops itself is only marked: its code is still executing and runs on to
        // its next suspension, where Resume settles the counts.
        if (&s != running_ && s.owner != nullptr) {
            if (s.owner->routineCount_ > 0) --s.owner->routineCount_;
            s.owner = nullptr;
            ++ended_;
        }
        return;
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (owner == nullptr) return;
    for (auto& p : states_) {
        RoutineState& s = *p;
        if (s.owner != owner || s.finished || s.stopped) continue;
        s.stopped = true;
        if (running_ == &s) continue;  // Resume settles it when it suspends
        if (s.owner->routineCount_ > 0) --s.owner->routineCount_;
        s.owner = nullptr;
        ++ended_;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& p : states_) {
        if (p->id == handle.id) return !p->finished && !p->stopped;
    }
    return false;
}

size_t RoutineScheduler::runningCount() const {
    size_t n = 0;
    for (const auto& p : states_) n += (!p->finished && !p->stopped) ? 1 : 0;
    return n;
}

void RoutineScheduler::Compact() {
    if (ended_ == 0) return;
    // Frames are destroyed outside the loop over the list: destroying one may run code that
    // starts or stops other routines.
    std::vector<std::unique_ptr<RoutineState>> dead;
    size_t w = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        // The running routine's frame is still in use, so it stays in the list even when stopped.
        bool gone = (s.finished || s.stopped) && &s != running_;
        if (gone) dead.push_back(std::move(states_[i]));
        else states_[w++] = std::move(states_[i]);
    }
    // Survivors have slid down in their old order, so routines still resume in the order they were
    // started.
    states_.resize(w);
    ended_ = 0;
    // Recounted, since a stopped routine that is still running may have been kept.
    for (const auto& s : states_) ended_ += (s->finished || s->stopped) ? 1 : 0;
    for (auto& s : dead) {
        // Destroying the root also destroys nested routines, whose Routine objects live in the
        // frames that await them.
        if (s->root) s->root.destroy();
    }
}

void RoutineScheduler::DestroyAll() {
    std::vector<std::unique_ptr<RoutineState>> all;
    // Emptying the member first means that code run by the destroyed frames cannot change the list
    // being walked.
    all.swap(states_);
    for (auto& s : all) {
        if (s->owner != nullptr && s->owner->routineCount_ > 0) --s->owner->routineCount_;
        if (s->root) s->root.destroy();
    }
    ended_ = 0;
}

}  // namespace engine
