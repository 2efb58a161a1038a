#pragma once
// Low- and high-pass filters: components on an audio source's node that shape what it plays.
// The cut-off is where what is heard is 3 dB down, falling 12 dB per octave beyond it; a disabled
// filter lets everything through. Filters apply in the order they were added to the node.
#include "platform/audio/biquad.h"
#include "platform/core/component.h"

class AudioFilter : public Component {
public:
    float cutoffFrequency = 5000.0f;  // Hz

    FilterKind kind() const { return kind_; }

protected:
    explicit AudioFilter(FilterKind kind) : kind_(kind) {}

private:
    FilterKind kind_;
};

class LowPassFilter final : public AudioFilter {
public:
    LowPassFilter() : AudioFilter(FilterKind::LowPass) {}
};

class HighPassFilter final : public AudioFilter {
public:
    HighPassFilter() : AudioFilter(FilterKind::HighPass) {}
};
