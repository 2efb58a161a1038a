/*
 * Computes each sample from the phase alone and keeps no state, so the caller must advance and
 * wrap the phase.
 */
#include "platform/audio/synth/waveform.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace {

// The correction that rounds off a unit step within one sample of the discontinuity at phase 0.
double polyBlep(double phase, double phaseStep) {
    // Just after the jump the correction runs from -1 to 0; just before it, from 0 to 1.
    if (phase < phaseStep) {
        const double t = phase / phaseStep;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - phaseStep) {
        const double t = (phase - 1.0) / phaseStep;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float oscillatorSample(Waveform waveform, double phase, double phaseStep, float pulseWidth) {
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        // Rises from -1 to 1 at phase 0.5 and back; without a jump it needs no correction.
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Saw:
            // At phase 0 this gives 0, the middle of the fall from 1 to -1.
            return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, phaseStep));
        case Waveform::Square: {
            // Shifts the falling edge to phase 0 for polyBlep: width 0.25 at phase 0.25 gives 0.
            const double fall = std::fmod(phase + 1.0 - pulseWidth, 1.0);
            const double naive = phase < pulseWidth ? 1.0 : -1.0;
            return static_cast<float>(naive + polyBlep(phase, phaseStep) -
                                      polyBlep(fall, phaseStep));
        }
        case Waveform::Noise:
            break;
    }
    assert(false && "noise has no oscillator");
    return 0.0f;
}
