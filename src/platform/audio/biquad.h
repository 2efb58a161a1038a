#pragma once
// Biquad: a second-order Butterworth low- or high-pass section (RBJ cookbook, Q = 1/sqrt(2)),
// which falls off 12 dB per octave beyond its cut-off. Filter components and the synthesis
// helpers both use it.
#include <array>
#include <span>

enum class FilterKind { LowPass, HighPass };

class Biquad {
public:
    // The cut-off is kept within [1 Hz, 0.49 × sampleRate] so the section stays stable.
    void configure(FilterKind kind, double cutoffFrequency, double sampleRate);
    // Filters interleaved samples of one or two channels in place.
    void process(std::span<float> interleaved, int channels);
    void reset() { state_ = {}; }

private:
    struct ChannelState {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    std::array<ChannelState, 2> state_{};
};
