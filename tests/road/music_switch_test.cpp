// The settings panel's Music switch: on by default, apart from the Sound switch (which keeps its
// meaning for effects), and it stops and starts the music at once, also across a reload.
#include "audio/sound_controller.h"
#include "flow/ui_buttons.h"
#include "flow/ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas_group.h"
#include "registry/settings_keys.h"
#include "road/screens.h"
#include "scenes/main_final_fixture.h"

namespace {

// The outer cells are all 1, which leaves one row of three 101 cells with the single sponge at its
// left end.
const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

class MusicSwitch : public testing::TestWithParam<ScreenSize>, public MainFinalStage {
protected:
    MusicSwitch() : MainFinalStage(RenderMode::Offscreen, GetParam().first, GetParam().second) {}
    // Looked up again on each call, because the test loads the level twice and a reference kept
    // from the first load would not belong to the second.
    UI_Buttons& settings() { return *engine.activeScene().findComponent<UI_Buttons>(true); }
    bool musicPlays() {
        // A missing source counts as silence, so the checks for false lean on the same test also
        // seeing true before and after them.
        const AudioSource* music = GlobalRef::soundController->musicSource();
        return music && music->isPlaying();
    }
};

TEST_P(MusicSwitch, StopsAndStartsTheMusicAtOnceAndLeavesTheEffectsAlone) {
    ASSERT_EQ(startFailure, "");
    play(kOneRow);
    engine.stepSeconds(0.3);
    ASSERT_TRUE(settings().music[0]->activeSelf()) << "on by default";
    ASSERT_TRUE(musicPlays());
    click(*GlobalRef::uiControllerScript->topUI->node().child(0));
    engine.stepSeconds(0.5);
    saveTestScreenshot("settings_music_" + screenName({GetParam(), 0}) + ".png", GetParam().first,
                       GetParam().second);
    click(*settings().music[0]);
    // The fallback is 1, so reading 0 proves that the click stored the choice.
    EXPECT_EQ(Settings::getInt(Keys::_usingMusic, 1), 0);
    EXPECT_EQ(Settings::getInt(Keys::_usingSound, 1), 1) << "the effects stay on";
    EXPECT_FALSE(musicPlays()) << "stopped at once";
    EXPECT_TRUE(settings().music[1]->activeSelf());

    // The second load starts with 0 stored, so the music has to stay silent without another click.
    play(kOneRow);
    engine.stepSeconds(0.3);
    EXPECT_FALSE(musicPlays()) << "a new level keeps it off";
    EXPECT_FALSE(settings().music[0]->activeSelf());
    settings().toggleMusic();
    EXPECT_TRUE(musicPlays()) << "started at once";

    // This turns the effects from on to off while the music plays, the opposite case to the click
    // above.
    settings().toggleSound();
    EXPECT_TRUE(musicPlays()) << "the Sound switch is for effects only";
}

INSTANTIATE_TEST_SUITE_P(Screens, MusicSwitch, phoneScreens(), screenName);

}  // namespace
