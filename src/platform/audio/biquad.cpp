/*
 * Computes the filter's coefficients and runs them over sample blocks. Each channel's last two
 * inputs and outputs are kept between calls, so consecutive blocks join without a seam.
 * Configuring leaves that history alone, which lets the cut-off change in mid-sound.
 */
#include "platform/audio/biquad.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

void Biquad::configure(FilterKind kind, double cutoffFrequency, double sampleRate) {
    // At 48000 Hz the upper limit is 23520 Hz, just under half the sample rate.
    const double cutoff = std::clamp(cutoffFrequency, 1.0, 0.49 * sampleRate);
    const double omega = 2.0 * std::numbers::pi * cutoff / sampleRate;
    const double cosOmega = std::cos(omega);
    const double alpha = std::sin(omega) / std::numbers::sqrt2;  // sin ω / (2 Q)
    const double a0 = 1.0 + alpha;
    const double side =
        kind == FilterKind::LowPass ? (1.0 - cosOmega) / 2.0 : (1.0 + cosOmega) / 2.0;
    const double middle = kind == FilterKind::LowPass ? 1.0 - cosOmega : -(1.0 + cosOmega);
    // Dividing by a0 scales the recurrence so that the output term needs no factor in process().
    b0_ = static_cast<float>(side / a0);
    b1_ = static_cast<float>(middle / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2.0 * cosOmega / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

void Biquad::process(std::span<float> interleaved, int channels) {
    assert(channels == 1 || channels == 2);
    for (int c = 0; c < channels; ++c) {
        // Works on a copy of the channel's state, written back after the loop.
        ChannelState s = state_[static_cast<size_t>(c)];
        for (size_t i = static_cast<size_t>(c); i < interleaved.size();
             i += static_cast<size_t>(channels)) {
            // Read first, as the output overwrites the same element.
            const float x = interleaved[i];
            const float y = b0_ * x + b1_ * s.x1 + b2_ * s.x2 - a1_ * s.y1 - a2_ * s.y2;
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            interleaved[i] = y;
        }
        // A decaying tail would otherwise sink into denormals, which are very slow to compute.
        for (float* v : {&s.x1, &s.x2, &s.y1, &s.y2})
            if (std::fabs(*v) < 1e-20f) *v = 0.0f;
        state_[static_cast<size_t>(c)] = s;
    }
}
