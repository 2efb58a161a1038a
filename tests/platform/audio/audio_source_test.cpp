// Playback state on the engine clock, with the silent output: no device is involved.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"

namespace {

// `engine` must stay declared before `audio`: members are initialised in that order, and the
// reference is obtained from the engine.
struct SilentAudio : testing::Test {
    Engine engine;  // headless: 1/60 s frames
    AudioService& audio = engine.addService<AudioService>();

    // Gives each source a node of its own, so that a test can deactivate or destroy one without
    // touching the others. The clip may be null.
    AudioSource& makeSource(std::shared_ptr<const AudioClip> clip, float pitch = 1.0f,
                            bool loop = false) {
        auto& source = engine.activeScene().createNode("source").addComponent<AudioSource>();
        source.clip = std::move(clip);
        source.pitch = pitch;
        source.loop = loop;
        return source;
    }
};

struct LengthCase {
    double seconds;
    float pitch;
};

class PlaybackLength : public SilentAudio, public testing::WithParamInterface<LengthCase> {};

TEST_P(PlaybackLength, EndsAfterLengthOverPitchOfGameTime) {
    const auto [seconds, pitch] = GetParam();
    AudioSource& source = makeSource(constantClip(0.1f, seconds), pitch);
    source.play();
    // Rounding keeps the cast from losing a frame when the product lands just under a whole
    // number. 0.25 s at pitch 1.25 lasts 0.2 s, or 12 frames: still playing after 11, over after
    // the 12th.
    const int frames = static_cast<int>(std::round(seconds / pitch * 60.0));
    engine.stepFrames(frames - 1);
    EXPECT_TRUE(source.isPlaying()) << "one frame before the end";
    engine.step();
    EXPECT_FALSE(source.isPlaying()) << "at L / p";
}

// Each pair comes to a whole number of frames (30, 15, 120 and 12), so the end falls exactly on a
// step.
INSTANTIATE_TEST_SUITE_P(Clips, PlaybackLength,
                         testing::Values(LengthCase{0.5, 1.0f}, LengthCase{0.5, 2.0f},
                                         LengthCase{1.0, 0.5f}, LengthCase{0.25, 1.25f}));

TEST_F(SilentAudio, LoopingClipPlaysUntilStopped) {
    AudioSource& source = makeSource(constantClip(0.1f, 0.1), 1.5f, true);
    source.play();
    // One pass takes 0.1 / 1.5 s, so this covers about 75 passes.
    engine.stepSeconds(5.0);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    // A further step shows that the loop does not start the source again after stop().
    engine.step();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudio, PlayRestartsFromTheBeginning) {
    AudioSource& source = makeSource(constantClip(0.1f, 0.5));
    source.play();
    // The clip lasts 30 frames. Had the second play() left the position alone, the source would
    // end 10 frames later, well before the 29 stepped next.
    engine.stepFrames(20);
    source.play();
    engine.stepFrames(29);
    EXPECT_TRUE(source.isPlaying()) << "20 + 29 frames, but only 29 since the restart";
    engine.step();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudio, PitchChangedWhilePlayingChangesTheRemainingTime) {
    AudioSource& source = makeSource(constantClip(0.1f, 1.0));
    source.play();
    engine.stepFrames(30);  // half the clip
    // The remaining 0.5 s of sound at half speed needs 60 frames. An end time fixed when play()
    // was called would stop the source after 30 of them.
    source.pitch = 0.5f;    // the other half now takes a second
    engine.stepFrames(59);
    EXPECT_TRUE(source.isPlaying());
    engine.step();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudio, TimeScaleDoesNotSlowSoundDown) {
    AudioSource& source = makeSource(constantClip(0.1f, 0.5));
    // At scale 0 a clock that followed game time scaling would stand still, and the clip would not
    // end in its 30 frames.
    Time::setTimeScale(0.0f);
    source.play();
    engine.stepFrames(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudio, NothingPlaysWithoutAClip) {
    AudioSource& empty = makeSource(nullptr);
    empty.play();
    EXPECT_FALSE(empty.isPlaying());
    // Zero seconds makes a clip with no samples, a different case from the null clip above.
    AudioSource& silentClip = makeSource(constantClip(0.0f, 0.0));
    silentClip.play();
    EXPECT_FALSE(silentClip.isPlaying());
}

TEST_F(SilentAudio, DisablingOrDeactivatingStopsAndKeepsItFromStarting) {
    // Both clips loop and no frame is stepped, so neither can have ended by itself; the stop must
    // take effect at once.
    AudioSource& disabled = makeSource(constantClip(0.1f, 1.0), 1.0f, true);
    AudioSource& deactivated = makeSource(constantClip(0.1f, 1.0), 1.0f, true);
    disabled.play();
    deactivated.play();
    disabled.setEnabled(false);
    deactivated.node().setActive(false);
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_FALSE(deactivated.isPlaying());
    // play() must be ignored here, not remembered as playing.
    disabled.play();
    deactivated.play();
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_FALSE(deactivated.isPlaying());
}

TEST_F(SilentAudio, ThirtyOneSourcesPlayAtOnceAndFreeSourcesAreReused) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 31; ++i) sources.push_back(&makeSource(constantClip(0.1f, 1.0)));
    for (AudioSource* source : sources) source->play();
    engine.step();
    for (AudioSource* source : sources) EXPECT_TRUE(source->isPlaying());

    sources[3]->node().destroy();
    engine.step();
    // The new clip lasts 6 frames. Were it to inherit the length of the 1 s clip that was
    // destroyed, it would still be playing after them. The neighbour is only 8 frames into its 60.
    AudioSource& replacement = makeSource(constantClip(0.1f, 0.1));
    replacement.play();
    engine.stepFrames(6);
    EXPECT_FALSE(replacement.isPlaying()) << "the reused slot runs its own clip";
    EXPECT_TRUE(sources[4]->isPlaying());
}

// Each call a source supports is made without the service: play(), a step, stop() and destruction.
// None may depend on finding one.
TEST(AudioSourceAlone, WithoutAnAudioServiceASourceNeverPlaysAndGoesQuietly) {
    Engine engine;
    auto& source = engine.activeScene().createNode("s").addComponent<AudioSource>();
    EXPECT_EQ(AudioService::find(), nullptr) << "no service is added behind the caller's back";
    source.clip = constantClip(0.1f, 0.1);
    source.play();
    engine.step();
    EXPECT_FALSE(source.isPlaying());
    source.stop();
    source.node().destroy();
    engine.step();
}

// Playing state comes from the engine clock, so a service that is not audible still ends the clip
// on its sixth frame.
TEST(AudioServiceSilent, ANoBackendServiceIsSilentButKeepsTime) {
    Engine engine;
    AudioService& audio = engine.addService<AudioService>();
    EXPECT_FALSE(audio.audible());
    auto& source = engine.activeScene().createNode("s").addComponent<AudioSource>();
    source.clip = constantClip(0.1f, 0.1);
    source.play();
    engine.stepFrames(3);
    EXPECT_TRUE(source.isPlaying()) << "0.05 s of a 0.1 s clip";
    engine.stepFrames(3);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
