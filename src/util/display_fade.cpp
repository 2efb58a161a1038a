/*
 * Both fades run LerpingUtil::Lerp as a routine on the owner. Only start() looks at the stored
 * setting first: with reduced motion it calls apply once, before returning, and starts no routine.
 */
#include "util/display_fade.h"

#include "platform/core/component.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"
#include "util/lerping_util.h"

namespace DisplayFade {

bool reduceMotion() {
    return Settings::getInt(Keys::reduceMotion, 0) != 0;
}

void start(Component& owner, std::function<void(float)> apply, float speed, float from, float to) {
    if (reduceMotion()) {
        apply(to);
        return;
    }
    owner.startRoutine(LerpingUtil::Lerp(std::move(apply), speed, from, to));
}

void sceneChange(Component& owner, std::function<void(float)> apply, float from, float to) {
    // A progress of 5 per second takes about 0.2 seconds.
    owner.startRoutine(LerpingUtil::Lerp(std::move(apply), 5.0f, from, to));
}

}  // namespace DisplayFade
