/*
 * Keeps a component's own flags and passes the consequences to the engine's internals, reached
 * through its node's scene, so these calls need a component that is attached to a node in a scene.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/engine_internals.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    scene().engine().internals().refreshActivity(*this);
}

void Component::destroy() {
    if (destroyRequested_) return;
    // Set first, so a repeated call makes no second request.
    destroyRequested_ = true;
    scene().engine().internals().requestDestroy(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Ownership leaves the Routine here: the handle must be destroyed below or passed to the
    // scheduler.
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    if (!isActiveAndEnabled() || destroyRequested_) {
        Log::info("Routine couldn't be started because '" + node().name + "' is inactive");
        handle.destroy();
        return {};
    }
    return scene().engine().internals().routines.start(*this, handle);
}

void Component::stopRoutine(const RoutineHandle& routine) {
    // Ignores handles without a state and routines of other components.
    if (auto state = routine.state(); state && state->owner == this)
        scene().engine().internals().routines.stop(*state);
}

void Component::stopAllRoutines() {
    scene().engine().internals().routines.stopAll(*this);
}

namespace {
// Taken by value, so the callable lives in the coroutine's frame through the wait.
Routine callAfter(std::function<void()> call, float seconds) {
    co_await Wait::seconds(seconds);
    call();
}
}  // namespace

void Component::invoke(std::function<void()> call, float seconds) {
    startRoutine(callAfter(std::move(call), seconds));
}
