// The hard-level top bar as a player sees it on a hard level, the bonus level: the caption
// "BONUS", the coins and the difficulty stars, over the faded top bar, the level counter hidden;
// drawn offscreen and read from the screen layout.
#include "content/main_final/screen_layout_report.h"
#include "flow/hard_level_controller.h"
#include "flow/ui_controller.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "registry/settings_keys.h"
#include "road/screens.h"
#include "scenes/main_final_fixture.h"

namespace {

const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

class HardLevelBarShown : public testing::TestWithParam<ScreenSize>, public MainFinalStage {
protected:
    HardLevelBarShown()
        : MainFinalStage(RenderMode::Offscreen, GetParam().first, GetParam().second) {}
};

TEST_P(HardLevelBarShown, CarriesTheCaptionTheCoinsAndTheStars) {
    ASSERT_EQ(startFailure, "");
    const auto [width, height] = GetParam();
    Settings::setInt(Keys::IN_GAME_LVL, 9);
    Settings::setInt(Keys::Money, 1234);
    play(kOneRow);
    engine.stepSeconds(0.5);
    ASSERT_TRUE(game().isBonusLevel);
    UI_Controller& ui = *GlobalRef::uiControllerScript;
    EXPECT_TRUE(ui.hardLevelTopUI->node().activeInHierarchy());
    EXPECT_FLOAT_EQ(ui.hardLevelTopUI->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ui.topUI->alpha, 0.0f);

    int lit = 0;
    for (const Ref<Image>& star : GlobalRef::hardLevelControllerScript->levelDifficultyStars)
        lit += star->color != Controllers::HardLevelController::kUnlitStar;
    EXPECT_GE(lit, 1);

    const Json hud = screenLayoutJson(engine.activeScene())["hud"];
    ASSERT_TRUE(hud.contains("level")) << hud.dump();
    EXPECT_EQ(hud["level"]["text"], "BONUS");
    EXPECT_FALSE(game().levelCircles->activeInHierarchy());
    EXPECT_TRUE(hud["level"]["fits"].get<bool>());
    EXPECT_EQ(hud["coins"]["text"], "1,234");
    EXPECT_TRUE(hud["coins"]["fits"].get<bool>());
    EXPECT_FALSE(hud.contains("level2")) << "the faded top bar's caption is out of sight";
    saveTestScreenshot(
        "hard_level_bar_" + std::to_string(width) + "x" + std::to_string(height) + ".png", width,
        height);
}

INSTANTIATE_TEST_SUITE_P(Screens, HardLevelBarShown, phoneScreens(), screenName);

}  // namespace
