// The synthesis helpers: waveforms, sweeps, envelopes, noise, filters and mixing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "audio_test_support.h"
#include "platform/audio/synth/clip_builder.h"

namespace {

// Every builder below is made with this rate, because frequencyIn and part use it to turn seconds
// into sample indices.
constexpr int kRate = 44100;

// Upward zero crossings per second in [from, to) seconds of a mono sound: its frequency.
double frequencyIn(const ClipBuilder& sound, double from, double to) {
    const auto& s = sound.samples();
    const auto first = static_cast<size_t>(from * kRate), last = static_cast<size_t>(to * kRate);
    int crossings = 0;
    // Starts one past `first` because each test looks back a sample. A count is only as fine as
    // one crossing per window: 10 Hz over 0.1 s, 1.25 Hz over 0.8 s, which is why the tolerances
    // below differ.
    for (size_t i = first + 1; i < last; ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return crossings / (to - from);
}

// A view into the builder's own samples, so the builder must outlive it. The indices fit mono
// sounds only.
std::span<const float> part(const ClipBuilder& sound, double from, double to) {
    return std::span(sound.samples())
        .subspan(static_cast<size_t>(from * kRate), static_cast<size_t>((to - from) * kRate));
}

float peak(std::span<const float> samples) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

class Oscillator : public testing::TestWithParam<Waveform> {};

// 441 Hz at this rate is exactly 100 samples per period. Measuring from 0.1 to 0.9 s leaves out
// the fades at both ends.
TEST_P(Oscillator, HoldsItsPitchAndVolume) {
    ClipBuilder sound(1.0, 1, kRate);
    sound.add({.waveform = GetParam(), .frequency = 441.0f, .duration = 1.0, .volume = 0.5f});
    EXPECT_NEAR(frequencyIn(sound, 0.1, 0.9), 441.0, 2.0);
    EXPECT_NEAR(peak(part(sound, 0.1, 0.9)), 0.5f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Waveforms, Oscillator,
                         testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle,
                                         Waveform::Saw));

// Equal times cover equal ratios: the frequency is 200 * 4^t. The first and last windows are
// centred on 0.05 and 0.95 s, giving about 214 and 746 Hz. A sweep linear in Hz would pass 500 at
// the middle, not 400.
TEST(ClipBuilderTone, SweepsEvenlyInPitch) {
    ClipBuilder sound(1.0, 1, kRate);
    sound.add({.frequency = 200.0f, .endFrequency = 800.0f, .duration = 1.0});
    EXPECT_NEAR(frequencyIn(sound, 0.0, 0.1), 200.0 * std::pow(4.0, 0.05), 15.0);
    EXPECT_NEAR(frequencyIn(sound, 0.45, 0.55), 400.0, 15.0) << "halfway in pitch is 400 Hz";
    EXPECT_NEAR(frequencyIn(sound, 0.9, 1.0), 800.0 * std::pow(4.0, -0.05), 15.0);
}

TEST(ClipBuilderTone, StartsAndEndsAtRestAndIsCutAtTheEnd) {
    ClipBuilder sound(0.5, 1, kRate);
    // Sounds from 0.1 to 0.4 s. The second tone begins at 0.45 s, which leaves a gap that must be
    // exactly silent.
    sound.add({.waveform = Waveform::Square, .duration = 0.3}, 0.1);
    sound.add({.waveform = Waveform::Square, .duration = 1.0}, 0.45);  // runs past the end
    EXPECT_EQ(peak(part(sound, 0.0, 0.1)), 0.0f);
    EXPECT_LT(std::fabs(sound.samples()[static_cast<size_t>(0.1 * kRate)]), 0.01f);
    EXPECT_LT(peak(part(sound, 0.3995, 0.4)), 0.02f) << "the release has faded it out";
    EXPECT_EQ(peak(part(sound, 0.4, 0.45)), 0.0f);
    // Adding a tone that is too long does not lengthen the sound.
    EXPECT_EQ(sound.frames(), static_cast<int64_t>(0.5 * kRate));
}

struct EnvelopeCase {
    double t;
    float gain;
};

class EnvelopeShape : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeShape, FollowsAttackDecaySustainRelease) {
    // For a 1 s note the gain rises to 1 at 0.1 s, falls to 0.5 at 0.3 s and holds until 0.6 s.
    // The release lies inside the duration, not after it: it takes the last 0.4 s, so at 0.8 s it
    // is halfway, at 0.25.
    const Envelope envelope{.attack = 0.1, .decay = 0.2, .sustain = 0.5f, .release = 0.4};
    EXPECT_NEAR(envelope.gainAt(GetParam().t, 1.0), GetParam().gain, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, EnvelopeShape,
                         testing::Values(EnvelopeCase{-0.1, 0.0f}, EnvelopeCase{0.0, 0.0f},
                                         EnvelopeCase{0.05, 0.5f}, EnvelopeCase{0.1, 1.0f},
                                         EnvelopeCase{0.2, 0.75f}, EnvelopeCase{0.4, 0.5f},
                                         EnvelopeCase{0.6, 0.5f}, EnvelopeCase{0.8, 0.25f},
                                         EnvelopeCase{1.0, 0.0f}));

TEST(ClipBuilderNoise, IsTheSameForASeedAndDiffersBetweenSeeds) {
    auto noise = [](uint32_t seed) {
        ClipBuilder sound(0.2, 1, kRate, seed);
        sound.add({.waveform = Waveform::Noise, .duration = 0.2, .volume = 1.0f});
        // Returned by value, so the samples outlive the local builder.
        return sound.samples();
    };
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
    const auto samples = noise(7);
    // Skips the first 441 samples, 10 ms, to keep the start of the envelope out of the level.
    EXPECT_GT(rms(std::span(samples).subspan(441, 4410)), 0.4);  // white noise in [-1, 1]: 0.58
}

TEST(ClipBuilderFilter, CutsAboveALowPassCutOff) {
    ClipBuilder high(0.5, 1, kRate), low(0.5, 1, kRate);
    high.add({.frequency = 5000.0f, .duration = 0.5}).filter(FilterKind::LowPass, 300.0f);
    low.add({.frequency = 100.0f, .duration = 0.5}).filter(FilterKind::LowPass, 300.0f);
    // The RMS of a sine that peaks at 0.5, about 0.354, stands for the unfiltered tone. -24 dB is
    // roughly a sixteenth of it and -3 dB about 0.71 of it.
    const double reference = 0.5 / std::sqrt(2.0);
    EXPECT_LE(decibels(rms(part(high, 0.1, 0.4)), reference), -24.0);
    EXPECT_GE(decibels(rms(part(low, 0.1, 0.4)), reference), -3.0);
}

TEST(ClipBuilderMix, AddsAnotherSoundFromItsOffsetWithItsGain) {
    ClipBuilder bed(1.0, 1, kRate), hit(1.0, 1, kRate);
    hit.add({.waveform = Waveform::Square, .frequency = 100.0f, .duration = 1.0, .volume = 0.8f});
    // Peak 0.8 at gain 0.5 gives 0.4. The hit is 1 s long but only 0.5 s of the bed is left, so
    // its tail has nowhere to go.
    bed.mix(hit, 0.5, 0.5f);
    EXPECT_EQ(peak(part(bed, 0.0, 0.5)), 0.0f);
    EXPECT_NEAR(peak(part(bed, 0.6, 1.0)), 0.4f, 0.05f);
}

TEST(ClipBuilderStereo, PansBetweenTheChannels) {
    ClipBuilder sound(0.1, 2, kRate);
    // Pan -1 is fully left. Samples are interleaved, left at even indices and right at odd ones,
    // and the left side keeps the full 0.5 peak.
    sound.add({.frequency = 1000.0f, .duration = 0.1}, 0.0, -1.0f);
    float left = 0.0f, right = 0.0f;
    for (size_t i = 0; i < sound.samples().size(); i += 2) {
        left = std::max(left, std::fabs(sound.samples()[i]));
        right = std::max(right, std::fabs(sound.samples()[i + 1]));
    }
    EXPECT_NEAR(left, 0.5f, 0.01f);
    EXPECT_LT(right, 1e-6f);
}

TEST(ClipBuilderBuild, NormalisesAndMakesAClip) {
    ClipBuilder sound(0.25, 1, kRate);
    sound.add({.frequency = 300.0f, .duration = 0.25, .volume = 0.2f}).normalize(0.9f);
    EXPECT_NEAR(peak(sound.samples()), 0.9f, 1e-6f);
    const auto clip = sound.build("blip");
    EXPECT_EQ(clip->name(), "blip");
    EXPECT_EQ(clip->frames(), sound.frames());
    EXPECT_EQ(clip->sampleRate(), kRate);
    EXPECT_EQ(clip->channels(), 1);

    ClipBuilder silence(0.1, 1, kRate);
    // Silence has no peak to scale from, so normalising must leave it at zero.
    silence.normalize();
    EXPECT_EQ(peak(silence.samples()), 0.0f);
}

// Each semitone multiplies by 2^(1/12), with note 69 at 440 Hz. Note 81 is twelve steps up, which
// doubles it; note 60 is nine down: 440 * 2^(-0.75) = 261.626.
TEST(NoteFrequency, FollowsEqualTemperament) {
    EXPECT_FLOAT_EQ(noteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(noteFrequency(81), 880.0f);
    EXPECT_NEAR(noteFrequency(60), 261.626f, 0.001f);
}

}  // namespace
