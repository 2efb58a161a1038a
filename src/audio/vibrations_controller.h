#pragma once
// VibrationsController: the game's haptic feedback, three kinds of tap on the platform's haptics.
// The player's vibration switch is read at every request; a request made while it is on is kept.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

class VibrationsController : public Component {
public:
    static constexpr double kTapDelay = 0.1;

    void start() override;

    void VibrateHeavy();
    void VibrateLight();
    // The pattern and repeat are accepted for the callers' sake; the tap is always one key tap.
    void TapVibratePattern(const std::vector<std::int64_t>& pattern, int repeat);

private:
    Routine delayedTap();
};
