// Help as a stuck player meets it: HINT asks once before it takes its price (and not again once
// told so), the free-draw hint pulses FREE DRAW at 30 seconds with the hand above it, the skip
// hint's hand points at SKIP, and a declined hard level is reported.
#include "flow/ui_controller.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas_group.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {

// Plays a level with a single row to paint and drives its help by taps, by waiting and by direct
// calls to the game, then reads back the windows, coins, settings and log. The settings are
// written before play(), so that the level starts from them. Help runs without drawing; DrawnHelp
// renders offscreen for the test that saves a screenshot.
const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

class Help : public testing::Test, public MainFinalStage {
protected:
    explicit Help(RenderMode display = RenderMode::Null) : MainFinalStage(display, 540, 1170) {}
    // Half a second passes before the test begins, which counts towards the waits that follow.
    void startWith(int money) {
        ASSERT_EQ(startFailure, "");
        Settings::setInt(Keys::IN_GAME_LVL, 3);
        Settings::setInt(Keys::Money, money);
        play(kOneRow);
        engine.stepSeconds(0.5);
    }
    // Finds a control on the card by name. "Box" lies one level deeper, under "Don't ask again";
    // the std::string makes the comparison one of contents, not of pointers.
    Node& inHintWindow(const char* name) {
        Node& card = *game().hintConfirmationWindow->findChild("Card");
        return name == std::string("Box") ? *card.findChild("Don't ask again")->findChild("Box")
                                          : *card.findChild(name);
    }
    // False for a missing node, and for one that is itself active under an inactive parent.
    bool shown(const Ref<Node>& node) { return node && node->activeInHierarchy(); }
};

class DrawnHelp : public Help {
protected:
    DrawnHelp() : Help(RenderMode::Offscreen) {}
};

TEST_F(DrawnHelp, HintAsksOnceBeforeItsPriceAndNotAgainOnceTold) {
    startWith(500);
    click(*game().hintBtn);
    EXPECT_TRUE(shown(game().hintConfirmationWindow));
    EXPECT_EQ(game().currentMoney, 500) << "no coins taken on the first tap";
    click(inHintWindow("Close"));
    EXPECT_FALSE(shown(game().hintConfirmationWindow));
    EXPECT_EQ(game().currentMoney, 500);

    // Closing the window stored no answer, so this tap opens it again.
    click(*game().hintBtn);
    click(inHintWindow("Box"));
    engine.step();
    saveTestScreenshot("hint_confirmation_540x1170.png", 540, 1170);
    click(inHintWindow("Show"));
    // Show takes the price: 500 - 100 = 400.
    EXPECT_EQ(game().currentMoney, 400);
    EXPECT_EQ(Settings::getInt(Keys::hintAskFirst, 1), 0) << "stored";
    // Lets the running hint finish, for at most 600 frames, before the level is replaced.
    for (int frame = 0; frame < 600 && game().hintPending(); ++frame) engine.step();

    // play() and not startWith(), which would set the coins again.
    play(kOneRow);  // a later level remembers
    engine.stepSeconds(0.5);
    const int before = game().currentMoney;
    click(*game().hintBtn);
    EXPECT_FALSE(shown(game().hintConfirmationWindow));
    EXPECT_EQ(game().currentMoney, before - 100);
}

TEST_F(Help, TheHintsPulseFreeDrawAt30SecondsAndPointAtSkipInFreeDrawMode) {
    startWith(500);
    Node& freeDraw = *game().openFreeDrawConfirmationWindowBtn;
    ASSERT_TRUE(game().freeDrawAnimator);
    engine.stepSeconds(29.0);
    EXPECT_FALSE(shown(game().HandHelperIcon));
    float pulse = 1.0f;
    // Keeps the largest scale seen, as a single frame could catch the button near its resting
    // size.
    for (int frame = 0; frame < 120; ++frame) {
        engine.step();
        pulse = std::max(pulse, freeDraw.localScale().x);
    }
    ASSERT_TRUE(shown(game().HandHelperIcon)) << "the free-draw hint";
    EXPECT_GT(pulse, 1.05f) << "the button pulses";
    EXPECT_TRUE(game().triggeredHandAnimationForFreeDraw);
    // Only x is compared, since the hand sits above the button.
    EXPECT_NEAR(screenPointOf(*game().HandHelperIcon).x, screenPointOf(freeDraw).x, 60.0f);

    // Enters free-draw mode, where SKIP is shown and the hand has a new target.
    game().openFreeDrawConfirmationWindow();
    game().clickOnGetFreeDrawBtn();
    ASSERT_TRUE(shown(game().skipLevelBtn));
    engine.stepSeconds(16.0);
    ASSERT_TRUE(shown(game().HandHelperIcon)) << "the skip hint";
    EXPECT_NEAR(screenPointOf(*game().HandHelperIcon).x, screenPointOf(*game().skipLevelBtn).x,
                60.0f)
        << "the hand points at SKIP";
}

TEST_F(Help, ADeclinedHardLevelIsReportedOneBackUnderItsName) {
    Settings::setInt(Keys::TUTORIAL, 1);
    // Position 8 comes just before the hard slot at 9, so finishing it brings up the offer.
    Settings::setInt(Keys::IN_GAME_LVL, 8);
    Settings::setInt(Keys::CURR_HARD_LVL_IND, 3);
    play(kOneRow);
    ASSERT_TRUE(game().showHardLevel);
    game().SkipLevel();
    ASSERT_TRUE(stepUntil(
        [this] { return GlobalRef::uiControllerScript->hardLevelPanel->node().activeSelf(); }));
    // Drops what the win logged, so that the report found below comes from declining.
    log.clear();
    game().skipBonusLevel();
    std::string report;
    // rfind at position 0 tests for a prefix; the last such line is kept.
    for (const LogLine& line : log.lines())
        if (line.text.rfind("Analytics: ", 0) == 0) report = line.text;
    EXPECT_NE(report.find(R"("status":"complete")"), std::string::npos) << report;
    EXPECT_NE(report.find("Level 10 - "), std::string::npos) << "position 10 - 1 = 9" << report;
}

}  // namespace
