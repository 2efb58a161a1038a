// The HUD of "MainFinal": the display's panels and fades, and the settings panel's switches.
#include <algorithm>
#include <filesystem>

#include "flow/ui_buttons.h"
#include "flow/ui_controller.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
// Solved by one slide to the right. A sponge left on the middle tile does not solve it, which the
// free-draw test relies on.
const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

// Looked up at each call, so after a reload it gives the new scene's controller.
UI_Controller& hud() {
    return *GlobalRef::uiControllerScript;
}

// Searches the scene that is active now. A reference taken before a reload belongs to the old
// scene, so tests call this again afterwards.
UI_Buttons& settingsOf(MainFinalStage& stage) {
    return *stage.engine.activeScene().findComponent<UI_Buttons>(true);
}

// An empty reference counts as hidden.
bool shown(const Ref<Node>& node) {
    return node && node->activeSelf();
}

// The switch state as its two indicators show it; fails when both or neither show.
bool showsOn(const std::array<Ref<Node>, 2>& indicators) {
    // EXPECT rather than ASSERT, because ASSERT macros work only in functions that return void.
    EXPECT_NE(shown(indicators[0]), shown(indicators[1]));
    // Index 0 is the on-indicator, index 1 the off-indicator.
    return shown(indicators[0]);
}

// Applies the load at once, so the document is set on the new scene before its first step. The
// store is left alone, which lets the tests see what persists.
void reloadScene(MainFinalStage& stage) {
    stage.engine.scenes().loadScene(kMainFinalSceneName);
    stage.engine.applyPendingLoad();
    setCurrentLevelDocument(stage.engine.activeScene(), {"TestLevel", kOneRow});
    stage.engine.step();
}

using Hud = MainFinalFixture;

TEST_F(Hud, TheSceneOpensByFadingTheFadeImageOut) {
    play(kOneRow);
    // Right after the start the image still covers most of the screen; 0.3 s later it must be
    // fully clear.
    EXPECT_GT(hud().fadeOutImage->color.a, 0.5f);
    engine.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(hud().fadeOutImage->color.a, 0.0f);
    EXPECT_FALSE(hud().endPanel->node().activeSelf());
    EXPECT_FALSE(hud().hardLevelPanel->node().activeSelf());
}

TEST_F(Hud, SettersShowTheirPanelsAndKeepTheFadeColour) {
    play(kOneRow);
    const Color fade = hud().fadeOutImage->color;
    hud().changeFadeCanvasToAlpha1(0.5f);
    // Only the alpha may change; red, green and blue stay as they were.
    EXPECT_EQ(hud().fadeOutImage->color, fade.withAlpha(0.5f));
    hud().ChangeEndPanelToAlpha1(0.25f);
    // Giving the panel an alpha also activates it; the scene opens with it inactive.
    EXPECT_TRUE(hud().endPanel->node().activeSelf());
    EXPECT_FLOAT_EQ(hud().endPanel->alpha, 0.25f);
    const bool interactable = hud().endPanel->interactable;
    hud().ChangeEndPanelToAlpha1(0.0f);
    EXPECT_EQ(hud().endPanel->interactable, interactable) << "alpha never changes input";
    hud().DisableTopUIbutton();
    EXPECT_FALSE(hud().topUI->node().child(0)->getComponent<Button>()->interactable);
}

// There is nothing to expect here: the test passes when none of the three calls trips over an
// empty reference.
TEST_F(Hud, OptionalPanelsLeftEmptyAreSkipped) {
    play(kOneRow);
    hud().hardLevelPanel = {};
    hud().hardLevelEffectUI = {};
    hud().ChangeHardLevelToAlpha1(1.0f);
    hud().ToggleHardLevelEffect(true);
    hud().ChangeHardLevelEffectUIAlpha(1.0f);
}

TEST_F(Hud, AWinFadesTheTopBarAndTheNextLevelFadesTheScreenIn) {
    play(kOneRow);
    game().SkipLevel();
    engine.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(hud().topUI->alpha, 0.0f);
    const Scene* won = &engine.activeScene();
    float fade = 0.0f;
    for (int frame = 0; frame < 600 && &engine.activeScene() == won; ++frame) {
        // Keeps the highest alpha seen in the won scene. The loop ends as soon as another scene is
        // active, before its image is read, so the next level's own opening fade cannot pass for
        // this one. The bound of 600 frames ends the wait if no reload comes.
        fade = std::max(fade, hud().fadeOutImage->color.a);
        engine.step();
    }
    EXPECT_GT(fade, 0.5f) << "fading in before the reload";
}

TEST_F(Hud, AFreshInstallShowsBothSwitchesOnAndAPressStoresOff) {
    play(kOneRow);
    UI_Buttons& settings = settingsOf(*this);
    EXPECT_TRUE(showsOn(settings.sound));
    EXPECT_TRUE(showsOn(settings.vibration));
    settings.toggleSound();
    // The default is the opposite of the expected value here and below, so a press that stores
    // nothing fails the check.
    EXPECT_EQ(Settings::getInt(Keys::_usingSound, 1), 0);
    EXPECT_FALSE(showsOn(settings.sound));
    EXPECT_TRUE(showsOn(settings.vibration));
    settings.toggleVibrations();
    EXPECT_EQ(Settings::getInt(Keys::_usingVibrations, 1), 0);
    settings.toggleVibrations();
    EXPECT_EQ(Settings::getInt(Keys::_usingVibrations, 0), 1);
}

TEST_F(Hud, TheSwitchesPersistAcrossASceneReload) {
    play(kOneRow);
    settingsOf(*this).toggleSound();
    // The panel is left open on purpose: the sound switch must survive the reload, the open window
    // must not.
    settingsOf(*this).openSettings();
    reloadScene(*this);
    UI_Buttons& settings = settingsOf(*this);
    EXPECT_FALSE(showsOn(settings.sound));
    EXPECT_TRUE(showsOn(settings.vibration));
    EXPECT_FALSE(settings.settingsOpened) << "the window starts closed at every load";
}

TEST_F(Hud, SettingsPressesAlternateTheSlideClips) {
    play(kOneRow);
    UI_Buttons& settings = settingsOf(*this);
    // Three presses open, close and open again, so the panel must end up open.
    const char* expected[] = {UI_Buttons::kOpenClip, UI_Buttons::kCloseClip, UI_Buttons::kOpenClip};
    for (const char* clip : expected) {
        settings.openSettings();
        EXPECT_TRUE(settings.settingsWindow->isPlaying(clip)) << clip;
        // Lets the clip finish before the next press, and the last one before the position is
        // read.
        engine.stepSeconds(0.5);
    }
    EXPECT_TRUE(settings.settingsOpened);
    EXPECT_NEAR(settings.node().localPosition().x, 0.0f, 1e-3f) << "slid in";
}

TEST_F(Hud, ReduceMotionIsOffByDefaultAndCutsTheFadesShort) {
    play(kOneRow);
    UI_Buttons& settings = settingsOf(*this);
    EXPECT_FALSE(showsOn(settings.reduceMotion));
    EXPECT_GT(hud().fadeOutImage->color.a, 0.5f) << "the opening fade runs by default";
    settings.toggleReduceMotion();
    EXPECT_EQ(Settings::getInt(Keys::reduceMotion, 0), 1);
    // The opening fade has already begun with motion on, so its look under the new setting can be
    // seen only in a freshly loaded scene.
    reloadScene(*this);
    EXPECT_TRUE(showsOn(settingsOf(*this).reduceMotion));
    // A change of level still fades (a cut would flash), through the page's pale colour.
    const Color fade = hud().fadeOutImage->color;
    // A weighted brightness whose factors add up to 1, so white gives 1.0 and black 0. Above 0.9
    // the colour is pale, whatever its alpha.
    EXPECT_GT(0.299f * fade.r + 0.587f * fade.g + 0.114f * fade.b, 0.9f) << "no dark opening";
    game().SkipLevel();
    // One step is enough here, while the ordinary fade is given half a second in the win test
    // above.
    engine.step();
    EXPECT_FLOAT_EQ(hud().topUI->alpha, 0.0f) << "the top bar is gone at once";
}

// --- on an offscreen display, clicked with the scripted pointer -----------------------------

class OffscreenHud : public testing::Test, public MainFinalStage {
protected:
    static constexpr int kWidth = 540, kHeight = 1170;
    OffscreenHud() : MainFinalStage(RenderMode::Offscreen, kWidth, kHeight) {}

    void screenshot(const std::string& name) { saveTestScreenshot(name, kWidth, kHeight); }
};

TEST_F(OffscreenHud, ClicksThroughTheSettingsPanel) {
    // A constructor cannot use ASSERT macros, so the stage keeps its start failure and each test
    // checks it before touching the scene.
    ASSERT_EQ(startFailure, "");
    play(kOneRow);
    engine.stepSeconds(0.5);
    screenshot("hud.png");
    UI_Buttons& settings = settingsOf(*this);
    // The top bar's first child is the settings button; the same button closes the panel at the
    // end.
    click(*hud().topUI->node().child(0));
    engine.stepSeconds(0.5);
    EXPECT_TRUE(settings.settingsOpened);
    // A click has to land on the indicator that is showing. Both switches start on, so index 0 is
    // pressed first, and vibration is switched back on through index 1, which shows once it is
    // off.
    click(*settings.sound[0]);
    EXPECT_EQ(Settings::getInt(Keys::_usingSound, 1), 0);
    click(*settings.vibration[0]);
    EXPECT_EQ(Settings::getInt(Keys::_usingVibrations, 1), 0);
    click(*settings.vibration[1]);
    EXPECT_EQ(Settings::getInt(Keys::_usingVibrations, 0), 1);
    engine.step();
    screenshot("settings_panel.png");
    click(*hud().topUI->node().child(0));
    EXPECT_FALSE(settings.settingsOpened);
    EXPECT_FALSE(game().isInFreeDrawMode) << "no press reached the board's help";
}

TEST_F(OffscreenHud, AStuckPlayerBuysFreeDrawDragsASpongeAndSkips) {
    ASSERT_EQ(startFailure, "");
    // These values must be stored before play(): 300 coins cover the price of 200, so the button
    // is offered.
    Settings::setInt(Keys::IN_GAME_LVL, 3);
    Settings::setInt(Keys::Money, 300);
    play(kOneRow);
    engine.stepSeconds(0.5);
    click(*game().openFreeDrawConfirmationWindowBtn);
    ASSERT_TRUE(game().isFreeDrawConfirmationWindowOpen);
    screenshot("free_draw_offer.png");
    click(*game().freeDrawModeConfirmationWindow->findChild("Card")->findChild("Get"));
    EXPECT_TRUE(game().isInFreeDrawMode);
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 100);
    // Drags the sponge from the first tile to the middle one and stops short of the last, so the
    // drag does not win and the skip still has a level to end. The 30 frames give the sponge time
    // to reach the finger before it lifts.
    const Vec2 from = screenOf(position(0));
    dragFrom(from, Vec2(0.0f, 5.0f));
    pointer(InputEventType::PointerMove, screenOf(grid().getPositionAt(1, 2)));
    engine.stepFrames(30);
    pointer(InputEventType::PointerUp, screenOf(grid().getPositionAt(1, 2)));
    EXPECT_EQ(position(0), grid().getPositionAt(1, 2)) << "the sponge follows the finger";
    EXPECT_FALSE(game().gameOver) << "the last tile is still bare";
    click(*game().skipLevelBtn);
    ASSERT_TRUE(game().isSkipLevelConfirmationWindowOpen);
    click(*game().SkipLevelConfirmationWindow->findChild("Card")->findChild("Accept"));
    EXPECT_TRUE(game().gameOver);
    // The skip counts as a win and moves the position from 3 to 4.
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 4);
}

}  // namespace
