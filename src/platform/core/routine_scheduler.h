#pragma once
// The engine's side of routines (private to platform/core): every started routine in start order,
// resumed by the frame loop's phases. Waiting allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine.h"

class RoutineScheduler;
struct Clock;

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;  // Seconds: scaled time
    uint64_t stamp = 0;     // frame or tick at suspension; a wait never ends in the phase it began
    std::shared_ptr<RoutineState> awaited;
    bool running = false;
    bool ended = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine::Handle routine);
    void stop(RoutineState& routine);
    void stopAll(const Component& owner);
    void suspend(RoutineState& routine, WaitKind kind, double seconds);

    void resumeFrameWaiters();  // after update: frames, seconds and ended routines
    void resumeEndOfFrame();
    void resumeFixedStep();
    void dropEnded();
    size_t liveCount() const;

private:
    void resume(RoutineState& routine);
    void end(RoutineState& routine);
    void resumeWaitersOf(const RoutineState& ended);

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t endOfFrameTick_ = 0;
    uint64_t fixedTick_ = 0;
};
