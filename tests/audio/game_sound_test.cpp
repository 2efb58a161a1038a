// The game's opening scene as it is registered: its sound controller plays the music, and the
// music's filter sweep is set up.
#include <gtest/gtest.h>

#include "content/scene_list.h"
#include "content/sounds/sound_catalogue.h"
#include "platform/audio/audio_test_support.h"
#include "platform/core/log.h"
#include "platform/startup/platform.h"
#include "registry/global_ref.h"
#include "sound_rig.h"

namespace {

TEST(GameSound, TheOpeningSceneIsHeardWithItsMusic) {
    Engine engine;
    PlatformOptions options;  // as the game starts, headless, heard on the loopback device
    options.audio = AudioOutput::Loopback;
    options.loopbackSampleRate = kRigSampleRate;
    ASSERT_FALSE(Platform::start(engine, options));
    AudioService& audio = *engine.service<AudioService>();
    ASSERT_TRUE(audio.audible()) << "no loopback device";
    registerGameScenes(engine.scenes());
    engine.scenes().loadScene(0);
    engine.stepFrames(3);

    SoundController* controller = GlobalRef::soundController.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->scene(), &engine.activeScene());
    ASSERT_TRUE(controller->musicSource()->isPlaying());
    EXPECT_EQ(controller->musicSource()->clip, soundCatalogue().music[0]);
    std::vector<float> stereo(2 * 4800);
    audio.renderLoopback(stereo);  // past the start
    stereo.assign(2 * 48000, 0.0f);
    audio.renderLoopback(stereo);
    EXPECT_GT(rms(stereo), 0.01);

    Log::Capture log;
    controller->SwitchMusicFilter(true);
    EXPECT_TRUE(log.lines().empty()) << "the scene's music has its own filter to sweep";
    EXPECT_TRUE(controller->lowPassFilter()->enabled());
}

}  // namespace
