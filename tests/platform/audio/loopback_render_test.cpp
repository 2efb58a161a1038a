// What is heard: sources rendered through OpenAL Soft's loopback device into memory.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_filter.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/startup/platform.h"

namespace {

// Also the default rate of sineClip and constantClip, so clip samples and device frames run one to
// one at pitch 1. 9600 frames are 0.2 s.
constexpr int kRate = 48000;

// Two clocks run independently here: engine.step() advances playback state, while render()
// advances what the device has played. Tests therefore make a change, step the engine, and only
// then render and measure.
struct Loopback : testing::Test {
    Engine engine;
    AudioService& audio = Platform::startAudio(engine, AudioOutput::Loopback, kRate);

    // A fatal failure in SetUp keeps the test body from running, so no test measures a device that
    // is not there.
    void SetUp() override { ASSERT_TRUE(audio.audible()) << "no loopback device"; }

    // Loops by default, so that a sound outlasts however many frames a test renders.
    AudioSource& makeSource(std::shared_ptr<const AudioClip> clip, bool loop = true) {
        auto& source = engine.activeScene().createNode("source").addComponent<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }

    // The left channel of the next `frames` frames.
    std::vector<float> render(int frames) {
        std::vector<float> stereo(static_cast<size_t>(frames) * 2);
        // Not an ASSERT, because those return without a value and this function has to return one.
        EXPECT_TRUE(audio.renderLoopback(stereo));
        std::vector<float> left(static_cast<size_t>(frames));
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }

    // The level of a steady sound once what was queued before a change has been heard (filtered
    // sources run a few blocks ahead) and the filter has settled.
    double steadyLevel() {
        // The first 0.2 s is thrown away and the next 0.2 s measured. Without the discard, sound
        // from before the change would blend into the level.
        render(9600);
        return rms(render(9600));
    }
};

TEST_F(Loopback, APlayingClipIsHeardAndAStoppedOneIsSilent) {
    AudioSource& source = makeSource(sineClip(440.0, 1.0));
    EXPECT_EQ(rms(render(1024)), 0.0) << "nothing before play";
    source.play();
    engine.step();
    EXPECT_GT(rms(render(4800)), 0.1);
    source.stop();
    engine.step();
    // Rendered and dropped, so that the exact comparison with zero below sees only what follows
    // the fade.
    render(1024);  // whatever the device still fades out
    EXPECT_EQ(rms(render(4800)), 0.0);
}

TEST_F(Loopback, AClipOverOnTheEngineClockFallsSilentOnTheDevice) {
    AudioSource& source = makeSource(sineClip(440.0, 1.0), false);
    source.play();
    engine.step();
    EXPECT_GT(rms(render(480)), 0.1);
    // The device has played just 480 frames, 10 ms of the clip, when the engine clock reaches its
    // end. Silence afterwards shows that the device voice is stopped too and does not play out the
    // remaining 0.99 s.
    engine.stepSeconds(1.0);  // much faster than the device has rendered
    ASSERT_FALSE(source.isPlaying());
    render(1024);
    EXPECT_EQ(rms(render(4800)), 0.0);
}

TEST_F(Loopback, ThirtyOneSourcesAreAllHeard) {
    // Constant clips add up exactly whatever their positions, whereas sines started at different
    // times would partly cancel. 31 * 0.01 = 0.31 also stays below full scale.
    const auto clip = constantClip(0.01f, 1.0);
    AudioSource& first = makeSource(clip);
    first.play();
    engine.step();
    const double one = steadyLevel();
    ASSERT_GT(one, 0.0);
    for (int i = 1; i < 31; ++i) makeSource(clip).play();
    engine.step();
    // The tolerance is a hundredth of one source, so a single missing voice fails the test.
    EXPECT_NEAR(steadyLevel(), 31.0 * one, 0.01 * one);
}

class StereoClip : public Loopback, public testing::WithParamInterface<bool> {};

TEST_P(StereoClip, KeepsItsChannelsApartWithOrWithoutAFilter) {
    std::vector<float> samples(48000 * 2, 0.0f);
    const auto left = sineClip(440.0, 1.0);
    // Only even indices are filled, which leaves the right channel at zero. Dividing by 32767
    // undoes the clip's scaling to 16 bits.
    for (size_t i = 0; i < left->samples().size(); ++i)
        samples[2 * i] = static_cast<float>(left->samples()[i]) / 32767.0f;
    AudioSource& source = makeSource(std::make_shared<AudioClip>(samples, 2, kRate));
    // The cut-off is far above the 440 Hz tone, so the filter is in use while the tone still
    // passes.
    if (GetParam()) source.node().addComponent<LowPassFilter>().cutoffFrequency = 10000.0f;
    source.play();
    engine.step();
    render(9600);
    // Reads the device directly, because render() drops the right channel that this test needs.
    std::vector<float> stereo(9600 * 2);
    ASSERT_TRUE(audio.renderLoopback(stereo));
    double leftSum = 0.0, rightSum = 0.0;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        leftSum += std::fabs(stereo[i]);
        rightSum += std::fabs(stereo[i + 1]);
    }
    // The mean absolute value of a sine is 2 / pi of its peak: about 0.32 for a peak of 0.5.
    EXPECT_GT(leftSum / 9600, 0.2);
    EXPECT_LT(rightSum / 9600, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Paths, StereoClip, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Filtered" : "Direct"; });

TEST_F(Loopback, VolumeScalesWhatIsHeard) {
    AudioSource& source = makeSource(sineClip(440.0, 1.0));
    source.play();
    engine.step();
    const double full = rms(render(4800));
    source.volume = 0.5f;
    engine.step();
    render(1024);  // OpenAL ramps gain changes over a few samples
    EXPECT_NEAR(rms(render(4800)) / full, 0.5, 0.01);
}

// A lower limit of -200 dB accepts a cut of practically any depth, but total silence still fails,
// since its level is minus infinity.
struct FilterCase {
    const char* name;
    FilterKind kind;
    float cutoff;
    double heardTone;  // Hz, after pitch
    float pitch;
    double minDb;  // the tone's level against the same tone unfiltered
    double maxDb;
};

class FilterResponse : public Loopback, public testing::WithParamInterface<FilterCase> {};

TEST_P(FilterResponse, CutOffIsInWhatIsHeard) {
    const FilterCase c = GetParam();
    // The clip holds the tone at heardTone / pitch; OpenAL plays it back at heardTone.
    AudioSource& source = makeSource(sineClip(c.heardTone / c.pitch, 1.0));
    source.pitch = c.pitch;
    source.play();
    engine.step();
    // Measured on the same source before the filter is added, so clip amplitude and device gain
    // cancel out of the ratio.
    const double unfiltered = steadyLevel();

    // The cast gives both branches a common type; two references to different filter classes would
    // not convert to each other.
    AudioFilter& filter =
        c.kind == FilterKind::LowPass
            ? static_cast<AudioFilter&>(source.node().addComponent<LowPassFilter>())
            : source.node().addComponent<HighPassFilter>();
    filter.cutoffFrequency = c.cutoff;
    engine.step();
    const double gain = decibels(steadyLevel(), unfiltered);
    EXPECT_GE(gain, c.minDb);
    EXPECT_LE(gain, c.maxDb);
}

// For the cases with a pitch other than 1, the clip holds another frequency than the one heard:
// 5000 Hz at pitch 2 is stored as 2500, and 100 Hz at pitch 0.5 as 200. At the cut-off itself the
// tone should keep half its power, about -3 dB.
INSTANTIATE_TEST_SUITE_P(
    Tones, FilterResponse,
    testing::Values(
        FilterCase{"LowPass300Cuts5k", FilterKind::LowPass, 300.0f, 5000.0, 1.0f, -200.0, -24.0},
        FilterCase{"LowPass300Passes100", FilterKind::LowPass, 300.0f, 100.0, 1.0f, -3.0, 0.5},
        FilterCase{"HighPass2000Cuts100", FilterKind::HighPass, 2000.0f, 100.0, 1.0f, -200.0,
                   -24.0},
        FilterCase{"HighPass2000Passes5k", FilterKind::HighPass, 2000.0f, 5000.0, 1.0f, -3.0, 0.5},
        FilterCase{"LowPassAtItsCutOffIs3dBDown", FilterKind::LowPass, 1000.0f, 1000.0, 1.0f, -3.5,
                   -2.5},
        FilterCase{"LowPassCutsHeardToneAtPitch2", FilterKind::LowPass, 300.0f, 5000.0, 2.0f,
                   -200.0, -24.0},
        FilterCase{"LowPassPassesHeardToneAtPitch2", FilterKind::LowPass, 300.0f, 100.0, 2.0f, -3.0,
                   0.5},
        FilterCase{"HighPassCutsHeardToneAtPitch0_5", FilterKind::HighPass, 2000.0f, 100.0, 0.5f,
                   -200.0, -24.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loopback, ADisabledFilterLetsEverythingThroughAndCutsAgainWhenEnabled) {
    AudioSource& source = makeSource(sineClip(5000.0, 1.0));
    auto& filter = source.node().addComponent<LowPassFilter>();
    filter.cutoffFrequency = 300.0f;
    // Disabled before play(), so the first level is that of the tone passing a filter that is
    // present but inactive.
    filter.setEnabled(false);
    source.play();
    engine.step();
    const double open = steadyLevel();
    EXPECT_GT(open, 0.1);
    filter.setEnabled(true);
    engine.step();
    EXPECT_LE(decibels(steadyLevel(), open), -24.0);
}

TEST_F(Loopback, ACutOffChangedWhilePlayingIsHeard) {
    AudioSource& source = makeSource(sineClip(5000.0, 1.0));
    auto& filter = source.node().addComponent<LowPassFilter>();
    filter.cutoffFrequency = 10000.0f;
    source.play();
    engine.step();
    // This level already goes through the filter, so the drop measured later comes from the new
    // cut-off alone.
    const double open = steadyLevel();
    filter.cutoffFrequency = 300.0f;
    engine.step();
    EXPECT_LE(decibels(steadyLevel(), open), -24.0);
}

TEST_F(Loopback, FiltersChainInOrder) {
    AudioSource& source = makeSource(sineClip(1000.0, 1.0));
    source.play();
    engine.step();
    const double unfiltered = steadyLevel();
    // The 1000 Hz tone lies below the high-pass cut-off and above the low-pass one, so both stages
    // weaken it and their decibels add up.
    source.node().addComponent<HighPassFilter>().cutoffFrequency = 2000.0f;
    source.node().addComponent<LowPassFilter>().cutoffFrequency = 300.0f;
    engine.step();
    EXPECT_LE(decibels(steadyLevel(), unfiltered), -30.0) << "a band between 2 kHz and 300 Hz";
}

TEST_F(Loopback, AFifthFilterIsAMistakeThatLeavesTheFirstFourInCharge) {
    AudioSource& source = makeSource(sineClip(5000.0, 1.0));
    source.play();
    engine.step();
    // Read only in builds with NDEBUG, hence the attribute.
    [[maybe_unused]] const double open = steadyLevel();
    source.node().addComponent<LowPassFilter>().cutoffFrequency = 300.0f;
    // The enabled filter is added first, then kMaxVoiceFilters disabled ones, which makes one more
    // than the limit. The excess filter is a disabled one, so the first still has to cut the tone.
    for (int i = 0; i < kMaxVoiceFilters; ++i)
        source.node().addComponent<LowPassFilter>().setEnabled(false);
    // In this style the death test runs the program anew in the child process instead of
    // continuing straight from a fork, which matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With NDEBUG the statement simply runs here and the engine goes on, so the level can be
    // checked below. Otherwise the step is taken, and dies, only in the child process.
    EXPECT_DEBUG_DEATH(engine.step(), "too many filters");
#ifdef NDEBUG
    EXPECT_LE(decibels(steadyLevel(), open), -24.0);
#endif
}

}  // namespace
