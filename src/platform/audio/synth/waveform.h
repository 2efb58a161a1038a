#pragma once
// The oscillator shapes of the synthesis helpers. Square and saw are band-limited (PolyBLEP), so
// high notes keep their pitch instead of folding back into harsh partials.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One oscillator sample. `phase` is the place in the period, in [0, 1); `phaseStep` is how far
// it moves per sample (frequency / sample rate); `pulseWidth` is the high share of a square's
// period. Noise is not periodic and is made by the clip builder instead.
float oscillatorSample(Waveform waveform, double phase, double phaseStep, float pulseWidth = 0.5f);
