/*
 * Turns a feedback kind into motor strengths and a duration, logs the request with its time, and
 * passes it to the rumble device.
 */
#include "platform/haptics/haptics.h"

#include "platform/core/time.h"

Rumble rumbleFor(HapticFeedback kind) {
    switch (kind) {
        case HapticFeedback::LONG_PRESS:
            return {0.9f, 0.6f, 120};
        case HapticFeedback::VIRTUAL_KEY:
            return {0.45f, 0.35f, 45};
        case HapticFeedback::CONTEXT_CLICK:
            return {0.0f, 0.3f, 20};
    }
    // Reached by a value cast from outside the enumerators; it gives no rumble.
    return {0.0f, 0.0f, 0};
}

Haptics::Haptics(std::unique_ptr<RumbleDevice> rumble) : rumble_(std::move(rumble)) {}

Haptics::~Haptics() = default;

Haptics* Haptics::find() {
    return Engine::currentService<Haptics>();
}

void Haptics::perform(HapticFeedback kind) {
    // Recorded whether or not a device takes the rumble, whose result is ignored.
    requests_.push_back({kind, Time::timeAsDouble()});
    const Rumble rumble = rumbleFor(kind);
    rumble_->rumble(rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
}
