// The synthesised sounds: each one clean, of its designed length and at one loudness, and the
// music tracks looping without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/sounds/clip_levels.h"
#include "content/sounds/sound_catalogue.h"
#include "platform/audio/audio_test_support.h"

namespace {

// Measures the clips of soundCatalogue as float samples and holds them to limits on length, peak,
// offset, loudness and looping. floatsOf converts a clip once, and the mean, loudness and seam
// checks work on its result. Effects are looked up by the number of their SoundType, which relies
// on the catalogue order that the first test checks.
std::vector<float> floatsOf(const AudioClip& clip) {
    std::vector<float> samples;
    // Full scale is 32767, which becomes 1.0; the lowest 16-bit value, -32768, falls just below
    // -1.0.
    for (int16_t s : clip.samples()) samples.push_back(static_cast<float>(s) / 32767.0f);
    return samples;
}

double meanOf(const std::vector<float>& samples) {
    // The 0.0 makes the sum a double; a float start value would lose small samples against a large
    // running total. The samples must not be empty, or this divides by zero.
    return std::accumulate(samples.begin(), samples.end(), 0.0) /
           static_cast<double>(samples.size());
}

struct Design {
    SoundType type;
    double minSeconds, maxSeconds;
};

// The length and cleanness test walks this table and not the catalogue, so a new sound type goes
// unchecked there until it has a row. Both bounds are inclusive.
constexpr Design kDesigns[] = {
    {SoundType::Woosh, 0.3, 0.7},
    {SoundType::Sliding, 0.3, 0.8},
    {SoundType::Success, 0.5, 1.0},
    {SoundType::LevelSolvedChime, 0.8, 1.6},
    {SoundType::JellySquishSound, 0.15, 0.35},
    {SoundType::FinishedLevelSlideFromFloor, 0.5, 1.0},
    {SoundType::HitWall, 0.1, 0.3},
    {SoundType::HitWall2, 0.08, 0.25},
    {SoundType::RetroCoin, 0.2, 0.5},
};

TEST(SoundCatalogue, HoldsEveryTypeOnceInOrderNamedAfterIt) {
    const auto& effects = soundCatalogue().effects;
    ASSERT_EQ(effects.size(), kAllSoundTypes.size());
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].soundType, kAllSoundTypes[i]);
        // Checked with ASSERT because the next lines read through the clip.
        ASSERT_TRUE(effects[i].clip);
        EXPECT_EQ(effects[i].clip->name(), soundTypeName(kAllSoundTypes[i]));
        EXPECT_EQ(effects[i].clip->sampleRate(), kSoundSampleRate);
        EXPECT_FALSE(effects[i].possiblePitches.empty()) << "any entry may be asked fixed pitch";
    }
}

TEST(SoundCatalogue, TheSpongesSoundsVaryInPitch) {
    for (SoundType type : {SoundType::JellySquishSound, SoundType::HitWall}) {
        const SoundEffect& entry = soundCatalogue().effects[static_cast<size_t>(type)];
        EXPECT_GE(entry.possiblePitches.size(), 2u) << soundTypeName(type);
    }
}

TEST(SoundCatalogue, EveryEffectIsCleanAndOfItsDesignedLength) {
    for (const Design& design : kDesigns) {
        const AudioClip& clip = *soundCatalogue().effects[static_cast<size_t>(design.type)].clip;
        SCOPED_TRACE(clip.name());
        const std::vector<float> samples = floatsOf(clip);
        EXPECT_GE(clip.length(), design.minSeconds);
        EXPECT_LE(clip.length(), design.maxSeconds);
        // The margin of 0.0001 covers rounding to 16 bits, where one step is about 0.00003.
        EXPECT_LE(peakOf(clip), kSoundPeakLimit + 1e-4f) << "below full scale";
        EXPECT_GT(peakOf(clip), 0.2f) << "not near silence";
        EXPECT_LT(std::fabs(meanOf(samples)), 1e-3) << "DC offset";
        // A limit of 0.001 lets the first sample reach 32 of 32767; a larger start or end could be
        // heard as a click.
        EXPECT_LT(std::fabs(samples.front()), 1e-3) << "starts at rest";
        EXPECT_LT(std::fabs(samples.back()), 1e-3) << "ends at rest";
    }
}

double loudnessOf(const AudioClip& clip) {
    return loudestWindowRms(floatsOf(clip), clip.channels(), clip.sampleRate());
}

TEST(SoundCatalogue, EffectsAreEquallyLoudAndTheMusicBelowThem) {
    std::vector<double> effects, music;
    for (const SoundEffect& effect : soundCatalogue().effects)
        effects.push_back(loudnessOf(*effect.clip));
    // Tracks are scaled to their playing volume before they meet the effects. The factor is the
    // same for all of them, so it does not change the spread between tracks.
    for (const auto& track : soundCatalogue().music) music.push_back(loudnessOf(*track) * 0.6);
    const auto [quietest, loudest] = std::minmax_element(effects.begin(), effects.end());
    EXPECT_LE(decibels(*loudest, *quietest), 3.0);
    const auto [quietTrack, loudTrack] = std::minmax_element(music.begin(), music.end());
    EXPECT_LE(decibels(*loudTrack, *quietTrack), 2.0);
    // The loudest track against the quietest effect is the closest pair, so the distance holds for
    // the others as well.
    EXPECT_LE(decibels(*loudTrack, *quietest), -3.0) << "music at its volume 0.6";
}

TEST(SoundCatalogue, MusicTracksAreCleanAndLoopWithoutASeam) {
    const auto& music = soundCatalogue().music;
    ASSERT_EQ(music.size(), 3u);
    for (const auto& track : music) {
        SCOPED_TRACE(track->name());
        const std::vector<float> samples = floatsOf(*track);
        EXPECT_GE(track->length(), 8.0);
        EXPECT_LE(track->length(), 40.0);
        EXPECT_LE(peakOf(*track), kSoundPeakLimit + 1e-4f);
        EXPECT_LT(std::fabs(meanOf(samples)), 1e-3);
        // A click is a step far beyond the steps of the music around it; 10 ms either side.
        const size_t around = kSoundSampleRate / 100;
        // The largest step between neighbouring samples at both ends of the track. With 1000
        // samples, i = 1 compares samples 1 and 0 at the start and 999 and 998 at the end.
        float localStep = 0.0f;
        for (size_t i = 1; i < around; ++i) {
            localStep = std::max(localStep, std::fabs(samples[i] - samples[i - 1]));
            const size_t end = samples.size() - i;
            localStep = std::max(localStep, std::fabs(samples[end] - samples[end - 1]));
        }
        // When the track loops, the first sample follows the last, so their difference is the step
        // heard at the seam.
        const float seam = std::fabs(samples.front() - samples.back());
        EXPECT_LE(seam, 1.5f * localStep) << "the seam jumps further than the music beside it";
        // The wave's slope carries on over the seam as it does beside it.
        const float slopeBefore = samples.back() - samples[samples.size() - 2];
        const float slopeAfter = samples[1] - samples[0];
        EXPECT_LE(std::fabs(slopeAfter - slopeBefore), localStep);
        // A track that fades to nothing at its ends would pass the seam checks without proving
        // anything.
        EXPECT_GT(std::fabs(samples.front()), 1e-3) << "rings over the seam, not silent there";
    }
}

}  // namespace
