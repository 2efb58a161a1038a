#pragma once
// SdlRumble: rumble on the first connected SDL game controller. SDL's game-controller subsystem is
// started at the first request and needs no window; where it cannot start, or no controller is
// connected, a request does nothing.
#include <cstdint>

#include "platform/haptics/haptics.h"

class SdlRumble final : public RumbleDevice {
public:
    SdlRumble() = default;
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    bool rumble(float lowFrequency, float highFrequency, int milliseconds) override;

private:
    bool startSubsystem();
    bool openController();

    enum class Subsystem { Untried, Running, Failed };
    Subsystem subsystem_ = Subsystem::Untried;
    int32_t controller_ = -1;  // SDL instance id of the open controller
};
