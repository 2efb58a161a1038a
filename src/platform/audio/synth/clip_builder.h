#pragma once
// ClipBuilder: makes a sound in code. Tones (an oscillator or noise, with a pitch sweep and an
// envelope) are added at points in time, whole sounds are filtered and mixed into one another,
// and the result becomes an AudioClip. Noise comes from the builder's own seed, so a sound is the
// same on every run and drawing it leaves the game's random numbers alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/biquad.h"
#include "platform/audio/synth/envelope.h"
#include "platform/audio/synth/waveform.h"

struct Tone {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz at the end, swept evenly in pitch; 0: no sweep
    double duration = 0.25;     // seconds, release included
    float volume = 0.5f;
    float pulseWidth = 0.5f;  // square only
    Envelope envelope{};
};

// The frequency of a MIDI note number (69 is A4, 440 Hz; 60 is middle C).
float noteFrequency(int note);

class ClipBuilder {
public:
    // `seconds` of silence.
    explicit ClipBuilder(double seconds, int channels = 1, int sampleRate = 44100,
                         uint32_t noiseSeed = 1);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    const std::vector<float>& samples() const { return samples_; }  // interleaved

    // Adds `tone` from `at` seconds; `pan` runs from -1 (left) to 1 (right) on a stereo sound.
    // What runs past the end is cut off.
    ClipBuilder& add(const Tone& tone, double at = 0.0, float pan = 0.0f);
    // Adds another sound of the same channels and rate from `at` seconds, times `gain`.
    ClipBuilder& mix(const ClipBuilder& other, double at = 0.0, float gain = 1.0f);
    ClipBuilder& filter(FilterKind kind, float cutoffFrequency);
    // Scales the sound so its loudest sample is `peak`; silence stays silent.
    ClipBuilder& normalize(float peak = 0.9f);

    std::shared_ptr<const AudioClip> build(std::string name) const;

private:
    float nextNoise();
    int64_t frameAt(double seconds) const;

    int channels_;
    int sampleRate_;
    uint32_t noise_;
    std::vector<float> samples_;
};
