#pragma once
// Envelope: attack, decay, sustain, release, in seconds (sustain is a level from 0 to 1). The
// release is the last part of the sound's own length, so a sound ends at rest, without a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    float sustain = 1.0f;
    double release = 0.02;

    // The gain `t` seconds into a sound `length` seconds long.
    float gainAt(double t, double length) const;
};
