/*
 * Turns vibration requests into platform haptic calls. Heavy and light requests act at once, while
 * a tap goes through a routine that waits a tenth of a second first. The switch is checked on
 * request and not again after the wait.
 */
#include "audio/vibrations_controller.h"

#include "platform/haptics/haptics.h"
#include "platform/store/settings.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {
bool vibrationsOn() {
    return Settings::getInt(Keys::_usingVibrations, 1) != 0;
}

void perform(HapticFeedback kind) {
    // Without a haptics service the request is dropped silently.
    if (Haptics* haptics = Haptics::find()) haptics->perform(kind);
}
}  // namespace

void VibrationsController::start() {
    GlobalRef::vibrationsController = this;
}

void VibrationsController::VibrateHeavy() {
    if (vibrationsOn()) perform(HapticFeedback::LONG_PRESS);
}

void VibrationsController::VibrateLight() {
    if (vibrationsOn()) perform(HapticFeedback::CONTEXT_CLICK);
}

// Returns at once; the tap follows from the routine.
void VibrationsController::TapVibratePattern(const std::vector<std::int64_t>& /*pattern*/,
                                             int /*repeat*/) {
    if (vibrationsOn()) startRoutine(delayedTap());
}

// Each request has its own routine, so requests never cancel each other.
Routine VibrationsController::delayedTap() {
    co_await Wait::seconds(kTapDelay);
    perform(HapticFeedback::VIRTUAL_KEY);
}
