#pragma once
// The engine's side of routines (private to platform/core): every started routine in start order,
// resumed by the frame loop's phases. Waiting allocates nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/routine.h"

class RoutineScheduler;
struct Clock;
struct OwnedRoutines;

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    OwnedRoutines* ownerList = nullptr;
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;  // Seconds: scaled time
    uint64_t stamp = 0;     // frame or tick at suspension; a wait never ends in the phase it began
    std::shared_ptr<RoutineState> awaited;
    bool running = false;
    bool ended = false;
    bool stopRequested = false;
};

// One component's routines in start order, so that stopping them does not visit everyone's.
struct OwnedRoutines {
    std::vector<RoutineState*> routines;
    bool holdsEnded = false;  // listed in endedOwners_ until the end of the frame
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
    // The soonest scaled time a routine waits for, if any waits on seconds.
    std::optional<double> nextResumeAt() const;

private:
    void resume(RoutineState& routine);
    void end(RoutineState& routine);
    void resumeWaitersOf(const RoutineState& ended);

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::unordered_map<const Component*, OwnedRoutines> byOwner_;  // nodes never move
    std::vector<const Component*> endedOwners_;
    uint64_t endOfFrameTick_ = 0;
    uint64_t fixedTick_ = 0;
};
