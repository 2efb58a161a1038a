/*
 * Runs coroutines in step with the frame loop. start() wraps a coroutine in a RoutineState and
 * resumes it at once; each co_await that has to wait calls suspend(), which records what the
 * routine waits for and a stamp of the current frame or tick. The resume passes then look for
 * routines whose wait is over and whose stamp is older than now. An ended routine loses its
 * coroutine frame immediately, but its state stays listed until dropEnded(), so the lists only
 * grow while a pass walks them by index.
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/time.h"

// --- the coroutine types ------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrown only to learn its type. The exception stops here, so the coroutine goes on to its
    // final suspension, and those waiting for it resume as after a normal end.
    try {
        throw;
    } catch (const std::exception& error) {
        Log::warning(std::string("A routine failed and ended: ") + error.what());
    } catch (...) {
        Log::warning("A routine failed and ended");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Release empties the other routine, so a single Routine owns the coroutine frame and
        // destroys it.
        handle_ = other.release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

// The child runs inside start() up to its first suspension, before the parent is marked as
// waiting. Should it finish there, resumeWaitersOf() does not find the parent, and returning false
// lets the parent go on instead.
bool Routine::Awaiter::await_suspend(Handle waiting) {
    RoutineState& parent = *waiting.promise().state;
    RoutineHandle started = parent.scheduler->start(*parent.owner, child);
    auto state = started.state();
    if (!state || state->ended) return false;  // finished at once: go on without suspending
    parent.awaited = std::move(state);
    parent.scheduler->suspend(parent, WaitKind::Routine, 0.0);
    return true;
}

bool RoutineHandle::running() const {
    auto state = state_.lock();
    return state && !state->ended;
}

// An empty handle, or one whose routine has ended, does not suspend the waiting routine at all.
bool RoutineHandle::Awaiter::await_ready() const noexcept {
    return !target || target->ended;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) {
    RoutineState& state = *waiting.promise().state;
    state.awaited = target;
    state.scheduler->suspend(state, WaitKind::Routine, 0.0);
}

void Wait::Awaiter::await_suspend(Routine::Handle waiting) const {
    RoutineState& state = *waiting.promise().state;
    state.scheduler->suspend(state, kind, seconds);
}

// --- the scheduler ------------------------------------------------------------------------------

namespace {
// Frame times add up with rounding: six frames of 1/60 s must count as 0.1 s.
constexpr double kTimeEpsilon = 1e-9;
// A delay given as a float lies up to one float step above its decimal value (0.85f is
// 0.85000002), which must not cost a frame.
constexpr double kFloatDelayTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // Ended routines have a null handle, as end() already destroyed their frame.
    for (auto& routine : routines_)
        if (routine->handle) routine->handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine::Handle routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine;
    state->owner = &owner;
    state->ownerList = &byOwner_[&owner];
    state->ownerList->routines.push_back(state.get());
    state->scheduler = this;
    // Must be set before resume(): the awaiters reach the scheduler and the owner through the
    // promise.
    routine.promise().state = state.get();
    routines_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

// The stamp keeps a routine from being resumed twice in one pass. One that awaits a fixed step
// during tick 5 is stamped 5 and skipped until tick 6. End-of-frame and fixed-step waits have
// counters of their own; the other kinds use the frame count.
void RoutineScheduler::suspend(RoutineState& routine, WaitKind kind, double seconds) {
    routine.wait = kind;
    switch (kind) {
        case WaitKind::EndOfFrame:
            routine.stamp = endOfFrameTick_;
            break;
        case WaitKind::FixedStep:
            routine.stamp = fixedTick_;
            break;
        default:
            routine.stamp = clock_.frameCount;
            break;
    }
    // For 0.85f, about 0.85000002, the tolerance takes off 0.00000085, so the wait is due at
    // 0.84999917 s, just before the decimal value.
    routine.resumeAt = clock_.time + seconds - seconds * kFloatDelayTolerance;
}

void RoutineScheduler::resume(RoutineState& routine) {
    // The old wait is cleared before control goes over, since the coroutine may record its next
    // one before resume() returns.
    routine.wait = WaitKind::None;
    routine.awaited.reset();
    routine.running = true;
    routine.handle.resume();
    routine.running = false;
    if (routine.handle.done()) {
        // The routine is marked as ended and its frame destroyed before its waiters run, so they
        // already see it as not running.
        end(routine);
        resumeWaitersOf(routine);
    } else if (routine.stopRequested) {
        end(routine);
    }
}

void RoutineScheduler::end(RoutineState& routine) {
    if (routine.ended) return;
    // Set before the frame is destroyed: destructors in the frame may call back into the
    // scheduler, and a second end() or stop() then returns at once.
    routine.ended = true;
    // The flag puts an owner into endedOwners_ once, however many of its routines end before the
    // next dropEnded().
    if (!routine.ownerList->holdsEnded) {
        routine.ownerList->holdsEnded = true;
        endedOwners_.push_back(routine.owner);
    }
    routine.wait = WaitKind::None;
    routine.awaited.reset();
    routine.handle.destroy();
    routine.handle = nullptr;
}

void RoutineScheduler::stop(RoutineState& routine) {
    if (routine.ended) return;
    if (routine.running) {
        routine.stopRequested = true;  // its frame is in use; it ends at its next suspension
        return;
    }
    // Waiters are not resumed from here. They hold the awaited state, and resumeFrameWaiters()
    // finds it ended once the frame count has passed their stamp.
    end(routine);
}

void RoutineScheduler::stopAll(const Component& owner) {
    const auto found = byOwner_.find(&owner);
    if (found == byOwner_.end()) return;
    // By index: ending a routine destroys its frame, whose destructors may start another.
    std::vector<RoutineState*>& owned = found->second.routines;
    for (size_t i = 0; i < owned.size(); ++i) stop(*owned[i]);
}

// A routine that finishes hands control to those waiting on it in the same moment, as a call would.
void RoutineScheduler::resumeWaitersOf(const RoutineState& ended) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto waiter = routines_[i];  // keeps it alive if the vector grows
        // A waiter that finishes in turn resumes its own waiters through resume(), so a chain of
        // nested routines can unwind within one call.
        if (waiter->wait == WaitKind::Routine && waiter->awaited.get() == &ended) resume(*waiter);
    }
}

void RoutineScheduler::resumeFrameWaiters() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& routine = *routines_[i];
        // A routine started or suspended again during this pass carries the current frame count
        // and is left for a later frame. End-of-frame and fixed-step waiters may get past this
        // test, as their stamps count ticks, but none of the cases below makes them due.
        if (routine.ended || routine.running || routine.stamp >= clock_.frameCount) continue;
        const bool due =
            (routine.wait == WaitKind::Frame) ||
            (routine.wait == WaitKind::Seconds && clock_.time + kTimeEpsilon >= routine.resumeAt) ||
            (routine.wait == WaitKind::Routine && routine.awaited->ended);
        if (due) resume(*routines_[i]);
    }
}

void RoutineScheduler::resumeEndOfFrame() {
    // Raised before the loop, so routines stamped earlier are due, while one that awaits the end
    // of the frame again gets the new tick and waits for the next call.
    const uint64_t tick = ++endOfFrameTick_;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& routine = *routines_[i];
        if (!routine.ended && routine.wait == WaitKind::EndOfFrame && routine.stamp < tick)
            resume(routine);
    }
}

void RoutineScheduler::resumeFixedStep() {
    const uint64_t tick = ++fixedTick_;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& routine = *routines_[i];
        if (!routine.ended && routine.wait == WaitKind::FixedStep && routine.stamp < tick)
            resume(routine);
    }
}

// The owners' lists first: their entries point into routines_.
void RoutineScheduler::dropEnded() {
    if (endedOwners_.empty()) return;
    for (const Component* owner : endedOwners_) {
        const auto found = byOwner_.find(owner);
        // The entry is there, because owners' lists are erased only here and each owner is queued
        // once.
        std::erase_if(found->second.routines, [](const RoutineState* r) { return r->ended; });
        if (found->second.routines.empty())
            byOwner_.erase(found);
        else
            found->second.holdsEnded = false;
    }
    endedOwners_.clear();
    // A state that a waiter still holds through awaited outlives its removal from this list.
    std::erase_if(routines_, [](const auto& routine) { return routine->ended; });
}

size_t RoutineScheduler::liveCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& routine) { return !routine->ended; }));
}

// Counts only waits for seconds; routines waiting for a frame, a tick or another routine do not
// show here, and the result is empty when no timed wait is left.
std::optional<double> RoutineScheduler::nextResumeAt() const {
    std::optional<double> next;
    for (const auto& routine : routines_)
        if (!routine->ended && routine->wait == WaitKind::Seconds &&
            (!next || routine->resumeAt < *next))
            next = routine->resumeAt;
    return next;
}
