// The game's opening scene as it is registered: its sound controller plays the music, and the
// music's filter sweep is set up.
#include <gtest/gtest.h>

#include "content/scene_list.h"
#include "content/sounds/sound_catalogue.h"
#include "flow/global_ref.h"
#include "platform/audio/audio_test_support.h"
#include "platform/core/log.h"
#include "platform/render/graphics.h"
#include "sound_rig.h"

namespace {

TEST(GameSound, TheOpeningSceneIsHeardWithItsMusic) {
    SoundRig rig{AudioOutput::Loopback};
    ASSERT_TRUE(rig.audio.audible()) << "no loopback device";
    std::string error;
    ASSERT_NE(Graphics::start(rig.engine, RenderMode::Null, 270, 585, &error), nullptr) << error;
    registerGameScenes(rig.engine.scenes());
    rig.engine.scenes().loadScene(0);
    rig.engine.stepFrames(3);

    SoundController* controller = GlobalRef::soundController.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(&controller->scene(), &rig.engine.activeScene());
    ASSERT_TRUE(controller->musicSource()->isPlaying());
    EXPECT_EQ(controller->musicSource()->clip, soundCatalogue().music[0]);
    rig.render(4800);
    EXPECT_GT(rms(rig.render(48000)), 0.01);

    Log::Capture log;
    controller->SwitchMusicFilter(true);
    EXPECT_TRUE(log.lines().empty()) << "the scene's music has its own filter to sweep";
    EXPECT_TRUE(controller->lowPassFilter()->enabled());
}

}  // namespace
