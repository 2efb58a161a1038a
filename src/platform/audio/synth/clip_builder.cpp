/*
 * Builds a sound as one buffer of interleaved float samples whose length is fixed at construction.
 * add() and mix() sum into that buffer, while filter() and normalize() rewrite all of it in place,
 * so the order of calls shapes the result: a tone added after filter() stays unfiltered. Sums are
 * not clamped here, so overlapping tones can pass 1 until normalize() scales them down.
 */
#include "platform/audio/synth/clip_builder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

float noteFrequency(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// A zero seed becomes 1, because xorshift never leaves zero and the noise would be a constant.
ClipBuilder::ClipBuilder(double seconds, int channels, int sampleRate, uint32_t noiseSeed)
    : channels_(channels), sampleRate_(sampleRate), noise_(noiseSeed ? noiseSeed : 1) {
    assert((channels == 1 || channels == 2) && sampleRate > 0 && seconds >= 0.0);
    samples_.assign(static_cast<size_t>(frameAt(seconds) * channels), 0.0f);
}

int64_t ClipBuilder::frameAt(double seconds) const {
    return static_cast<int64_t>(std::llround(seconds * sampleRate_));
}

float ClipBuilder::nextNoise() {
    // xorshift32: cheap, and the sequence depends only on the seed.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // Maps the 32-bit state to -1..1: 2147483648 gives 0.
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

ClipBuilder& ClipBuilder::add(const Tone& tone, double at, float pan) {
    // Equal-power panning: pan 0 gives an angle of pi/4 and about 0.707 on both sides, pan -1
    // gives 1 and 0. A mono sound ignores pan and keeps full gain.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float gains[2] = {channels_ == 1 ? 1.0f : static_cast<float>(std::cos(angle)),
                            static_cast<float>(std::sin(angle))};
    // May be negative; the part of the tone before time 0 is then skipped, not shifted.
    const int64_t start = frameAt(at);
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t last = std::min(frameAt(at + tone.duration), frames());
    // An even sweep in pitch: the frequency changes by the same ratio every sample.
    const double sweepRatio =
        tone.endFrequency > 0.0f && tone.duration > 0.0
            ? std::pow(tone.endFrequency / tone.frequency, 1.0 / (tone.duration * sampleRate_))
            : 1.0;
    // Moves the sweep on by the skipped frames. Sweeping 440 to 880 Hz over one second, a tone cut
    // by half a second starts near 622 Hz.
    double frequency = tone.frequency * std::pow(sweepRatio, static_cast<double>(first - start));
    double phase = 0.0;
    for (int64_t frame = first; frame < last; ++frame) {
        const double t = static_cast<double>(frame - start) / sampleRate_;
        // Phase is summed step by step, not computed from t, so that a changing frequency causes
        // no jumps in the wave.
        const double step = frequency / sampleRate_;
        const float wave = tone.waveform == Waveform::Noise
                               ? nextNoise()
                               : oscillatorSample(tone.waveform, phase, step, tone.pulseWidth);
        const float value = wave * tone.volume * tone.envelope.gainAt(t, tone.duration);
        for (int c = 0; c < channels_; ++c)
            samples_[static_cast<size_t>(frame * channels_ + c)] += value * gains[c];
        phase += step;
        if (phase >= 1.0) phase -= std::floor(phase);  // cheaper than fmod on every sample
        frequency *= sweepRatio;
    }
    return *this;
}

ClipBuilder& ClipBuilder::mix(const ClipBuilder& other, double at, float gain) {
    assert(other.channels_ == channels_ && other.sampleRate_ == sampleRate_);
    // Counted in samples, a whole number of frames, so left stays on left: 0.5 s of 44100 Hz
    // stereo is 44100.
    const int64_t offset = frameAt(at) * channels_;
    for (size_t i = 0; i < other.samples_.size(); ++i) {
        const int64_t target = offset + static_cast<int64_t>(i);
        if (target < 0) continue;
        if (target >= static_cast<int64_t>(samples_.size())) break;
        samples_[static_cast<size_t>(target)] += other.samples_[i] * gain;
    }
    return *this;
}

ClipBuilder& ClipBuilder::filter(FilterKind kind, float cutoffFrequency) {
    Biquad biquad;
    biquad.configure(kind, cutoffFrequency, sampleRate_);
    biquad.process(samples_, channels_);
    return *this;
}

ClipBuilder& ClipBuilder::normalize(float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) loudest = std::max(loudest, std::fabs(sample));
    // Silence would divide by zero. A loudest sample of 1.8 with a peak of 0.9 halves everything.
    if (loudest > 0.0f)
        for (float& sample : samples_) sample *= peak / loudest;
    return *this;
}

std::shared_ptr<const AudioClip> ClipBuilder::build(std::string name) const {
    return std::make_shared<AudioClip>(samples_, channels_, sampleRate_, std::move(name));
}
