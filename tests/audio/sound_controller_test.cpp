// The sound controller: its pool, pitch rules, sound switch, music and filter sweeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "audio/sound_controller.h"
#include "platform/audio/audio_test_support.h"
#include "platform/core/log.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"
#include "sound_rig.h"

namespace {

// Sets only the clip and the type. The other members keep their defaults, and tests below rely on
// them, such as the start pitch of 0.7.
SoundEffect effect(SoundType type, std::shared_ptr<const AudioClip> clip) {
    SoundEffect entry;
    entry.clip = std::move(clip);
    entry.soundType = type;
    return entry;
}

// Asks the players themselves, because the index returned by a request does not prove that
// anything plays: with sound switched off it is 0 as well.
int playingEffects(const SoundController& controller) {
    int playing = 0;
    for (int i = 0; i < SoundController::PoolSize; ++i)
        playing += controller.effectSource(i)->isPlaying() ? 1 : 0;
    return playing;
}

// The log is captured before a test starts its controller, so warnings given during the start are
// seen too.
struct Controller : testing::Test {
    SoundRig rig;
    Log::Capture log;

    // Woosh lasts a second, HitWall a tenth of one.
    SoundController& start(std::function<void(SoundController&)> more = {}) {
        return rig.startController([&](SoundController& controller) {
            controller.soundEffects = {effect(SoundType::Woosh, sineClip(440.0, 1.0)),
                                       effect(SoundType::HitWall, sineClip(440.0, 0.1))};
            // Runs after the two default entries are in place, so a test can change them by index
            // (0 is Woosh, 1 is HitWall), add to them or set other members before the controller
            // starts.
            if (more) more(controller);
        });
    }
};

TEST_F(Controller, StartRegistersAndMakesThePoolAndTheMusicPlayer) {
    SoundController& controller = start();
    EXPECT_EQ(GlobalRef::soundController.get(), &controller);
    const Node& node = controller.node();
    // The music player is child 0, so effect player i is child 1 + i. Inserting another child
    // before them would shift this mapping.
    ASSERT_EQ(node.childCount(), 1 + SoundController::PoolSize);
    EXPECT_EQ(node.child(0)->name, "Music Source");
    EXPECT_EQ(controller.musicSource(), node.child(0)->getComponent<AudioSource>());
    for (int i = 0; i < SoundController::PoolSize; ++i) {
        EXPECT_EQ(node.child(1 + i)->name, "Effect Source");
        EXPECT_EQ(controller.effectSource(i), node.child(1 + i)->getComponent<AudioSource>());
    }
    EXPECT_FALSE(controller.musicSource()->isPlaying()) << "no auto-play";
}

// A filter mode and which of the two filters must exist after a start in that mode.
struct FilterSetUp {
    MusicFilter mode;
    bool lowPass;
    bool highPass;
};

class MusicFilters : public Controller, public testing::WithParamInterface<FilterSetUp> {};

TEST_P(MusicFilters, AreMadeByModeAndStartDisabled) {
    SoundController& controller =
        start([](SoundController& c) { c.musicFilter = GetParam().mode; });
    // A filter that the mode does not ask for is not made at all, and its getter returns null.
    EXPECT_EQ(controller.lowPassFilter() != nullptr, GetParam().lowPass);
    EXPECT_EQ(controller.highPassFilter() != nullptr, GetParam().highPass);
    // The casts to the common base give the list a single type; a null pointer stays null through
    // them.
    for (const AudioFilter* filter :
         {static_cast<const AudioFilter*>(controller.lowPassFilter()),
          static_cast<const AudioFilter*>(controller.highPassFilter())}) {
        if (filter) {
            EXPECT_FALSE(filter->enabled());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MusicFilters,
                         testing::Values(FilterSetUp{MusicFilter::None, false, false},
                                         FilterSetUp{MusicFilter::LowPass, true, false},
                                         FilterSetUp{MusicFilter::HighPass, false, true},
                                         FilterSetUp{MusicFilter::Both, true, true}));

TEST_F(Controller, TakesTheFirstIdlePlayerAgainOnceItHasFinished) {
    SoundController& controller = start();
    EXPECT_EQ(controller.PlaySoundEffect(SoundType::HitWall), 0);
    // The first player counts as busy as soon as it is asked to play, with no frame in between.
    // Otherwise two effects in one frame would share a player and the second would cut off the
    // first.
    EXPECT_EQ(controller.PlaySoundEffect(SoundType::Woosh), 1) << "same frame";
    // After 0.2 s the HitWall of 0.1 s is over and the Woosh of 1 s still plays, so player 0 is
    // the first idle one.
    rig.engine.stepSeconds(0.2);
    ASSERT_FALSE(controller.effectSource(0)->isPlaying());
    ASSERT_TRUE(controller.effectSource(1)->isPlaying());
    EXPECT_EQ(controller.PlaySoundEffect(SoundType::Woosh), 0);
    // The player was last used for HitWall, so its clip must have been replaced.
    EXPECT_EQ(controller.effectSource(0)->clip, controller.soundEffects[0].clip);
}

TEST_F(Controller, AnUnknownTypeFindsNoEntryAndPlaysNothing) {
    SoundController& controller = start();
    EXPECT_EQ(controller.PlaySoundEffect(SoundType::RetroCoin), -1);
    EXPECT_EQ(playingEffects(controller), 0);
    controller.StopPlaying(-1);  // what callers pass back
}

TEST_F(Controller, StopPlayingStopsOnePlayerAndStopPlayingAllEveryOne) {
    SoundController& controller = start();
    // With nothing playing before, the five requests take players 0 to 4, so index 2 is one in the
    // middle.
    for (int i = 0; i < 5; ++i) controller.PlaySoundEffect(SoundType::Woosh);
    controller.StopPlaying(2);
    EXPECT_FALSE(controller.effectSource(2)->isPlaying());
    EXPECT_EQ(playingEffects(controller), 4);
    controller.stopPlayingAll();
    EXPECT_EQ(playingEffects(controller), 0);
}

TEST_F(Controller, TheSwitchOffSilencesEffectsAtTheNextRequestAndLeavesTheMusic) {
    SoundController& controller = start([](SoundController& c) {
        c.musicClips = {sineClip(220.0, 1.0)};
        c.autoPlay = true;
    });
    ASSERT_TRUE(controller.musicSource()->isPlaying());
    Settings::setInt(Keys::_usingSound, 0);
    // A request made while sound is off returns 0 although nothing plays, so callers cannot tell
    // from the index that they were silenced.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(controller.PlaySoundEffect(SoundType::Woosh), 0);
    // No entry has this type, which gives -1 when sound is on. The 0 shows that the switch is
    // tested before the entry is looked up.
    EXPECT_EQ(controller.PlaySoundEffect(SoundType::RetroCoin), 0) << "0, not -1, when off";
    EXPECT_EQ(playingEffects(controller), 0);
    // Twice the length of the clip, so the music has to loop to be playing still.
    rig.engine.stepSeconds(2.0);
    EXPECT_TRUE(controller.musicSource()->isPlaying());
    Settings::setInt(Keys::_usingSound, 5);  // any value but 0 is on
    EXPECT_EQ(controller.PlaySoundEffect(SoundType::Woosh), 0);
    EXPECT_TRUE(controller.effectSource(0)->isPlaying());
}

TEST_F(Controller, ProgressivePitchRisesWithoutBoundUntilReset) {
    SoundController& controller = start([](SoundController& c) {
        // Becomes entry 2, a second one for Woosh, to show which entries a request and a reset
        // reach.
        c.soundEffects.push_back(effect(SoundType::Woosh, sineClip(440.0, 1.0)));
    });
    std::vector<float> heard;
    // Each progressive request plays at the entry's start pitch and then raises it by 0.1: the
    // three are heard at 0.7, 0.8 and 0.9, and 1.0 is left for the next.
    for (int i = 0; i < 3; ++i) {
        const int index = controller.PlaySoundEffect(SoundType::Woosh, false, true);
        heard.push_back(controller.effectSource(index)->pitch);
    }
    EXPECT_NEAR(heard[0], 0.7f, 1e-6f);
    EXPECT_NEAR(heard[1], 0.8f, 1e-6f);
    EXPECT_NEAR(heard[2], 0.9f, 1e-6f);
    EXPECT_NEAR(controller.soundEffects[0].startPitch, 1.0f, 1e-6f);
    // Twenty more steps lead from 1.0 to 1.0 + 20 * 0.1 = 3.0. The tolerance is wider here because
    // the rounding errors of the additions pile up.
    for (int i = 0; i < 20; ++i) controller.PlaySoundEffect(SoundType::Woosh, false, true);
    EXPECT_NEAR(controller.soundEffects[0].startPitch, 3.0f, 1e-4f) << "no upper bound";
    EXPECT_NEAR(controller.soundEffects[2].startPitch, 0.7f, 1e-6f) << "only the first entry";
    // Moved away from its default first, or the reset of this entry could not be seen.
    controller.soundEffects[2].startPitch = 2.0f;
    controller.ResetSoundEffect(SoundType::Woosh);
    // Compared exactly, as the reset assigns the value and does not compute it.
    EXPECT_EQ(controller.soundEffects[0].startPitch, 0.7f);
    EXPECT_EQ(controller.soundEffects[2].startPitch, 0.7f) << "every entry of the type";
}

// The three flags of a request and the pitch it must lead to. Where low and high are equal, the
// pitch must be exactly that value.
struct PitchCase {
    const char* name;
    bool random, progressive, fixedValues;
    float low, high;  // the pitch lies in [low, high]
};

class PitchRules : public Controller, public testing::WithParamInterface<PitchCase> {};

// The entry's pitch 1, random range [1.5, 1.6], fixed values {0.5, 0.6}, start pitch 0.7 are
// apart, so the pitch names the rule that chose it.
TEST_P(PitchRules, OneRuleChoosesThePitch) {
    const PitchCase c = GetParam();
    SoundController& controller = start([](SoundController& ctl) {
        SoundEffect& entry = ctl.soundEffects[0];
        entry.minPitch = 1.5f;
        entry.maxPitch = 1.6f;
        entry.possiblePitches = {0.5f, 0.6f};
        // Not part of the choice of pitch: every request must take over the entry's volume,
        // whichever rule applies.
        entry.volume = 0.4f;
    });
    const int index =
        controller.PlaySoundEffect(SoundType::Woosh, c.random, c.progressive, c.fixedValues);
    const AudioSource& source = *controller.effectSource(index);
    EXPECT_GE(source.pitch, c.low);
    EXPECT_LE(source.pitch, c.high);
    EXPECT_EQ(source.volume, 0.4f);
}

// Together the rows fix the order of the rules: progressive comes before random, random before
// fixed values, and the entry's own pitch is used when no flag is set.
INSTANTIATE_TEST_SUITE_P(
    Requests, PitchRules,
    testing::Values(PitchCase{"Plain", false, false, false, 1.0f, 1.0f},
                    PitchCase{"Random", true, false, false, 1.5f, 1.6f},
                    PitchCase{"FixedValues", false, false, true, 0.5f, 0.6f},
                    PitchCase{"RandomWinsOverFixed", true, false, true, 1.5f, 1.6f},
                    PitchCase{"ProgressiveWinsOverBoth", true, true, true, 0.7f, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, FixedValuePitchPicksEveryValueAndNoOther) {
    SoundController& controller = start([](SoundController& c) {
        c.soundEffects[1].possiblePitches = {0.8f, 1.0f, 1.2f};
    });
    std::set<float> heard;
    // The pick is random, so it is repeated often enough that missing one of three values is
    // practically impossible.
    for (int i = 0; i < 200; ++i) {
        const int index = controller.PlaySoundEffect(SoundType::HitWall, false, false, true);
        ASSERT_GE(index, 0);
        heard.insert(controller.effectSource(index)->pitch);
        // Frees the player for the next round. No frame is stepped here, so the clips would not
        // end by themselves, and the pool would run out long before 200 requests.
        controller.StopPlaying(index);
    }
    EXPECT_EQ(heard, (std::set<float>{0.8f, 1.0f, 1.2f}));
}

// --- music --------------------------------------------------------------------------------------

TEST_F(Controller, OneTrackWithAutoNextWarnsOnceAndLoops) {
    SoundController& controller = start([](SoundController& c) {
        c.musicClips = {sineClip(220.0, 0.5)};
        c.autoNext = true;
        c.autoPlay = true;
    });
    // Counted by level and text, so that other lines in the log neither hide a repeated warning
    // nor add to the count.
    const auto warnings = std::count_if(log.lines().begin(), log.lines().end(), [](auto& line) {
        return line.level == LogLevel::Warning &&
               line.text == "Auto next has been disabled, because there is only one music clip";
    });
    EXPECT_EQ(warnings, 1);
    // The controller clears the setting itself and loops the track instead, so code that reads
    // autoNext later sees false.
    EXPECT_FALSE(controller.autoNext);
    EXPECT_TRUE(controller.musicSource()->loop);
    // Four times the clip's length of 0.5 s: without the loop the music would have ended.
    rig.engine.stepSeconds(2.0);
    EXPECT_TRUE(controller.musicSource()->isPlaying());
    EXPECT_EQ(controller.musicSource()->volume, 0.6f);
}

TEST_F(Controller, AutoNextPlaysTheTracksInTurnWhateverIndexIsAsked) {
    std::vector<std::shared_ptr<const AudioClip>> tracks;
    // Each track is a clip object of its own, and the comparisons below go by pointer, so they
    // tell the tracks apart without listening.
    for (int i = 0; i < 3; ++i) tracks.push_back(sineClip(220.0 * (i + 1), 0.25));
    SoundController& controller = start([&](SoundController& c) {
        c.musicClips = tracks;
        c.autoNext = true;
        c.autoPlay = true;
    });
    // A looping track would never end, and the next one would never get its turn.
    EXPECT_FALSE(controller.musicSource()->loop);
    std::vector<std::shared_ptr<const AudioClip>> heard{controller.musicSource()->clip};
    // Goes frame by frame, so that no change of track is missed; a longer step could pass over a
    // whole track of 0.25 s.
    while (heard.size() < 5) {
        rig.engine.step();
        if (controller.musicSource()->clip != heard.back())
            heard.push_back(controller.musicSource()->clip);
    }
    EXPECT_EQ(heard, (std::vector{tracks[0], tracks[1], tracks[2], tracks[0], tracks[1]}));
    // The fifth track heard was tracks[1], so the turn is at tracks[2], and the argument is
    // ignored while autoNext is on.
    controller.PlayMusic(0);
    EXPECT_EQ(controller.musicSource()->clip, tracks[2]) << "the next in turn, not track 0";
}

TEST_F(Controller, WithoutAutoNextPlayMusicPlaysTheAskedTrack) {
    std::vector<std::shared_ptr<const AudioClip>> tracks{sineClip(220.0, 0.5),
                                                         sineClip(330.0, 0.5)};
    // Neither autoPlay nor autoNext is set, so the request below is what starts the music.
    SoundController& controller = start([&](SoundController& c) { c.musicClips = tracks; });
    controller.PlayMusic(1);
    EXPECT_EQ(controller.musicSource()->clip, tracks[1]);
    EXPECT_TRUE(controller.musicSource()->isPlaying());
}

TEST_F(Controller, NoTracksMeansNoMusicAndNoError) {
    SoundController& controller = start([](SoundController& c) {
        c.autoPlay = true;
        c.autoNext = true;
    });
    // Index 0 is out of range for an empty list, and the request must still do nothing.
    controller.PlayMusic(0);
    rig.engine.stepFrames(3);
    EXPECT_FALSE(controller.musicSource()->isPlaying());
}

// --- filter sweeps ------------------------------------------------------------------------------

TEST_F(Controller, TheOneArgumentSweepWarnsForNoneAndBoth) {
    for (MusicFilter mode : {MusicFilter::None, MusicFilter::Both}) {
        SoundController& controller = start([&](SoundController& c) { c.musicFilter = mode; });
        // Drops what the start has logged, so the count below covers the sweep request alone.
        log.clear();
        controller.SwitchMusicFilter(true);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("Music Filter: None or Both is selected"));
        log.clear();
        // Same mode, but named by the caller: the warning belongs to the form that takes the mode
        // from the controller's own setting.
        controller.SwitchMusicFilter(true, mode);
        EXPECT_TRUE(log.lines().empty()) << "the two-argument form says nothing";
    }
}

TEST_F(Controller, AModeOutsideTheEnumerationIsAnArgumentError) {
    SoundController& controller =
        start([](SoundController& c) { c.musicFilter = MusicFilter::Both; });
    // Written out by hand because the message matters as well as the type: it must name the
    // argument.
    try {
        controller.SwitchMusicFilter(true, static_cast<MusicFilter>(7));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "filterMode");
    }
}

// One sweep: the filter, the direction, the cut-off it starts from, and a bound close to its
// target. The sweep eases towards the target, so the test asks for passing the bound and not for
// an exact end value.
struct SweepCase {
    const char* name;
    MusicFilter mode;
    bool activate;
    float from, endBound;  // the first cut-off, and the one the sweep must pass
    bool enabledAtEnd;
};

class FilterSweep : public Controller, public testing::WithParamInterface<SweepCase> {};

TEST_P(FilterSweep, SmoothsTheCutOffToItsTargetWithinTwoSeconds) {
    const SweepCase c = GetParam();
    // With Both, each filter exists in every case, and the mode argument alone decides which of
    // them is swept.
    SoundController& controller =
        start([](SoundController& ctl) { ctl.musicFilter = MusicFilter::Both; });
    // One branch is cast to the base class so that both give the same type of reference.
    AudioFilter& filter = c.mode == MusicFilter::LowPass
                              ? static_cast<AudioFilter&>(*controller.lowPassFilter())
                              : *controller.highPassFilter();
    // Starts from the opposite state. A sweep that switches off thus begins with an enabled
    // filter, as it would in use, and one that switches on has to enable it.
    filter.setEnabled(!c.activate);
    controller.SwitchMusicFilter(c.activate, c.mode);
    EXPECT_EQ(filter.cutoffFrequency, c.from) << "set at once";
    // Holds in both directions: a filter being switched off must stay enabled during the sweep, or
    // the sound would jump.
    EXPECT_TRUE(filter.enabled());
    rig.engine.stepSeconds(0.15);
    const float early = filter.cutoffFrequency;
    EXPECT_GT(std::fabs(early - c.from), 1.0f) << "moving";
    EXPECT_GT(std::fabs(early - c.endBound), 100.0f) << "not there at once";
    // 0.15 s and 1.85 s make up the two seconds that the sweep is given.
    rig.engine.stepSeconds(1.85);
    // The side to test depends on the direction: LowPassOn falls from 10000 and must reach 301 or
    // less, HighPassOn rises from 10 and must reach 1990 or more.
    const bool passed = c.endBound > c.from ? filter.cutoffFrequency >= c.endBound
                                            : filter.cutoffFrequency <= c.endBound;
    EXPECT_TRUE(passed) << filter.cutoffFrequency;
    // After a sweep that switches off, the filter is disabled, but only once the cut-off has
    // arrived.
    EXPECT_EQ(filter.enabled(), c.enabledAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilterSweep,
    testing::Values(SweepCase{"LowPassOn", MusicFilter::LowPass, true, 10000.0f, 301.0f, true},
                    SweepCase{"LowPassOff", MusicFilter::LowPass, false, 300.0f, 9999.0f, false},
                    SweepCase{"HighPassOn", MusicFilter::HighPass, true, 10.0f, 1990.0f, true},
                    SweepCase{"HighPassOff", MusicFilter::HighPass, false, 2000.0f, 11.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what is heard (loopback device) ------------------------------------------------------------

struct Heard : testing::Test {
    SoundRig rig{AudioOutput::Loopback};
    // A fatal failure here keeps the test body from running, so no level is measured without a
    // device.
    void SetUp() override { ASSERT_TRUE(rig.audio.audible()) << "no loopback device"; }

    // The level of a steady sound once what was queued before has been heard.
    double steadyLevel() {
        // This first stretch is thrown away; only the second one is measured.
        rig.render(9600);
        return rms(rig.render(9600));
    }
};

TEST_F(Heard, ThirtyEffectsAtOnceAreAllHeardAndAThirtyFirstIsNot) {
    SoundController& controller = rig.startController([](SoundController& c) {
        // A constant signal has no phase, so the levels of several players simply add up. Thirty
        // of them reach 30 * 0.01 = 0.3 before any gain, well below full scale, so nothing is
        // clipped.
        c.soundEffects = {effect(SoundType::Woosh, constantClip(0.01f, 2.0))};
    });
    ASSERT_EQ(controller.PlaySoundEffect(SoundType::Woosh), 0);
    rig.engine.step();
    // The level of a single effect is the unit for the checks below, which keeps them independent
    // of the gain on the way to the output.
    const double one = steadyLevel();
    ASSERT_GT(one, 0.0);
    for (int i = 1; i < SoundController::PoolSize; ++i)
        ASSERT_EQ(controller.PlaySoundEffect(SoundType::Woosh), i);
    rig.engine.step();
    const double thirty = steadyLevel();
    // The tolerance is a hundredth of one effect, so a single missing or doubled player would
    // show.
    EXPECT_NEAR(thirty, 30.0 * one, 0.01 * one);
    // With every player busy the request is refused: none of the sounds already playing is cut off
    // for it.
    EXPECT_EQ(controller.PlaySoundEffect(SoundType::Woosh), -1);
    rig.engine.step();
    EXPECT_EQ(playingEffects(controller), SoundController::PoolSize);
    EXPECT_NEAR(steadyLevel(), thirty, 0.01 * one) << "the 31st plays nothing";
}

TEST_F(Heard, TheSwitchOffLeavesTheMusicHeard) {
    SoundController& controller = rig.startController([](SoundController& c) {
        c.soundEffects = {effect(SoundType::Woosh, sineClip(880.0, 1.0))};
        c.musicClips = {sineClip(220.0, 1.0)};
        c.autoPlay = true;
    });
    rig.engine.step();
    // Taken with the music alone, before the switch is touched, as the level that must remain.
    const double music = steadyLevel();
    ASSERT_GT(music, 0.1);
    Settings::setInt(Keys::_usingSound, 0);
    controller.PlaySoundEffect(SoundType::Woosh);
    rig.engine.step();
    EXPECT_NEAR(steadyLevel(), music, 0.01 * music);
}

// A filter and a test tone that it lets through while switched off and takes away when swept in.
struct HeardSweep {
    const char* name;
    MusicFilter mode;
    double toneAboveCutOffSide;  // Hz: a tone on the side the filter takes away
};

class HeardFilterSweep : public Heard, public testing::WithParamInterface<HeardSweep> {};

// Switched on, the filter takes the tone away within 2 s; switched off, it gives it back.
TEST_P(HeardFilterSweep, TakesTheCutSideAwayAndGivesItBack) {
    const HeardSweep c = GetParam();
    SoundController& controller = rig.startController([&](SoundController& ctl) {
        ctl.musicClips = {sineClip(c.toneAboveCutOffSide, 1.0)};
        ctl.musicFilter = c.mode;
        ctl.autoPlay = true;
    });
    rig.engine.step();
    // The filter exists by now but is disabled, so this is the unfiltered level that all later
    // ones are compared with.
    const double open = steadyLevel();
    ASSERT_GT(open, 0.1);
    // The form without a mode works here because each case sets a single filter, not None or Both.
    controller.SwitchMusicFilter(true);
    rig.engine.stepSeconds(0.1);
    // Measured relative to the open level, so 0 dB means unchanged and negative values mean
    // quieter.
    const double early = decibels(steadyLevel(), open);
    rig.engine.stepSeconds(1.9);
    const double swept = decibels(steadyLevel(), open);
    // -24 dB is about a sixteenth of the open amplitude.
    EXPECT_LE(swept, -24.0);
    // 6 dB is about a factor of two: shortly after the start the tone must still be at least twice
    // as loud as at the end.
    EXPECT_GT(early, swept + 6.0) << "a sweep, not a jump";
    controller.SwitchMusicFilter(false);
    rig.engine.stepSeconds(2.0);
    // Half a decibel is about 6 percent, so the tone is back at practically its full level.
    EXPECT_NEAR(decibels(steadyLevel(), open), 0.0, 0.5);
}

// Each tone lies well on the side that is cut once the sweep is done: 5000 Hz is far above the
// low-pass end near 300 Hz, and 100 Hz is far below the high-pass end near 2000 Hz.
INSTANTIATE_TEST_SUITE_P(Filters, HeardFilterSweep,
                         testing::Values(HeardSweep{"LowPass", MusicFilter::LowPass, 5000.0},
                                         HeardSweep{"HighPass", MusicFilter::HighPass, 100.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
