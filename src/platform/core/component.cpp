#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

Component::~Component() = default;

// The base hooks mark the component as not needing per-frame calls; the engine then drops it.
void Component::update() {
    overridesUpdate_ = false;
}
void Component::fixedUpdate() {
    overridesFixedUpdate_ = false;
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    scene().engine().refreshActivity(*this);
}

void Component::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    scene().engine().requestDestroy(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    if (!node().activeInHierarchy() || destroyRequested_) {
        Log::info("Routine couldn't be started because '" + node().name + "' is inactive");
        handle.destroy();
        return {};
    }
    return scene().engine().routines().start(*this, handle);
}

void Component::stopRoutine(const RoutineHandle& routine) {
    if (auto state = routine.state(); state && state->owner == this)
        scene().engine().routines().stop(*state);
}

void Component::stopAllRoutines() {
    scene().engine().routines().stopAll(*this);
}

namespace {
Routine callAfter(std::function<void()> call, float seconds) {
    co_await Wait::seconds(seconds);
    call();
}
}  // namespace

void Component::invoke(std::function<void()> call, float seconds) {
    startRoutine(callAfter(std::move(call), seconds));
}
