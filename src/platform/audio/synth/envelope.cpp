/*
 * Takes the attack, decay or sustain level for the moment, then scales it by the release fade, so
 * a short sound can fade while still attacking.
 */
#include "platform/audio/synth/envelope.h"

#include <algorithm>

float Envelope::gainAt(double t, double length) const {
    if (t < 0.0 || t >= length) return 0.0f;
    double gain = sustain;
    if (t < attack)
        gain = t / attack;
    else if (t < attack + decay)
        gain = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    // Halfway through the release the gain is halved.
    const double untilEnd = length - t;
    if (untilEnd < release) gain *= untilEnd / release;
    return static_cast<float>(std::clamp(gain, 0.0, 1.0));
}
