#pragma once
// Haptics: the three kinds of haptic feedback (the values of Android's HapticFeedbackConstants).
// Each request is recorded with the time it was made and, where a game controller is connected,
// felt as a rumble of the kind's strength and length.
#include <memory>
#include <vector>

#include "platform/core/engine.h"

enum class HapticFeedback { LONG_PRESS = 0, VIRTUAL_KEY = 1, CONTEXT_CLICK = 6 };

struct HapticRequest {
    HapticFeedback kind;
    double time;  // engine time (scaled) of the request
};

struct Rumble {
    float lowFrequency;  // motor strengths, 0 to 1
    float highFrequency;
    int milliseconds;
};

// Long press is the heavy one, the virtual key a tap, the context click the lightest.
Rumble rumbleFor(HapticFeedback kind);

// What makes a rumble felt: a game controller, or nothing at all.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    // Motor strengths from 0 to 1; true when a device took the request.
    virtual bool rumble(float lowFrequency, float highFrequency, int milliseconds) = 0;
};

class NullRumble final : public RumbleDevice {
public:
    bool rumble(float, float, int) override { return false; }
};

class Haptics final : public FrameService {
public:
    explicit Haptics(std::unique_ptr<RumbleDevice> rumble = std::make_unique<NullRumble>());
    ~Haptics() override;

    // The running engine's haptics, or nullptr.
    static Haptics* find();

    void perform(HapticFeedback kind);
    const std::vector<HapticRequest>& requests() const { return requests_; }

private:
    std::unique_ptr<RumbleDevice> rumble_;
    std::vector<HapticRequest> requests_;
};
