/*
 * Makes mono clips of known content and measures sample buffers, so that tests can compare
 * loudness as RMS levels and as decibel ratios.
 */
#pragma once
// Clips and level measurements shared by the audio tests.
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"

// The sample count is rounded down. A whole number of cycles, such as 440 Hz for 1 s, loops
// without a jump at the seam.
inline std::shared_ptr<const AudioClip> sineClip(double frequency, double seconds,
                                                 int sampleRate = 48000, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency *
                                                             static_cast<double>(i) / sampleRate));
    return std::make_shared<AudioClip>(samples, 1, sampleRate, "sine");
}

// Zero seconds gives a clip without samples.
inline std::shared_ptr<const AudioClip> constantClip(float value, double seconds,
                                                     int sampleRate = 48000) {
    const std::vector<float> samples(static_cast<size_t>(seconds * sampleRate), value);
    return std::make_shared<AudioClip>(samples, 1, sampleRate, "constant");
}

// Returns 0 for an empty span instead of dividing by zero.
inline double rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Half the reference level gives about -6 dB, and a level of 0 gives minus infinity. The reference
// must be above zero.
inline double decibels(double level, double reference) {
    return 20.0 * std::log10(level / reference);
}
