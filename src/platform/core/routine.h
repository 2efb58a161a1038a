#pragma once
// Timed routines: C++20 coroutines driven by the frame loop. A routine returns `Routine` and awaits
// Wait::seconds / nextFrame / endOfFrame / fixedStep, a RoutineHandle, or another Routine (which
// then runs on the same component and is waited for). Nothing runs until it is started on a
// component; it then runs at once up to its first suspension.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;  // set by the scheduler when started
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.release()) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, nullptr); }

    // co_await on a routine starts it on the awaiting routine's component and waits for its end.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

private:
    Handle handle_;
};

// A started routine, as its owner sees it. Reads as not running once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool running() const;
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle waiting);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_.lock()}; }

private:
    std::weak_ptr<RoutineState> state_;
};

enum class WaitKind { None, Frame, Seconds, EndOfFrame, FixedStep, Routine };

namespace Wait {
struct Awaiter {
    WaitKind kind;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};
// Resumes after `s` seconds of scaled time, at the earliest in the next frame.
inline Awaiter seconds(double s) {
    return {WaitKind::Seconds, s};
}
inline Awaiter nextFrame() {
    return {WaitKind::Frame};
}
inline Awaiter endOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline Awaiter fixedStep() {
    return {WaitKind::FixedStep};
}
}  // namespace Wait
