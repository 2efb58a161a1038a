// The help features: coins, free-draw, the timed prompts and hints, skipping, the hard-level
// offer, the bonus level and the stars of the hard-level panel.
#include "flow/hard_level_controller.h"
#include "flow/ui_controller.h"
#include "platform/haptics/haptics.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
// Two sponges, solved by sliding both to the right; one slide leaves it unsolved.
const std::string kTwoRows =
    levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,101,101,101,1],[1,1,1,1,1]])",
                  R"([{"xInd":1,"yInd":1,"colorCode":101},{"xInd":2,"yInd":1,"colorCode":101}])");

// Starts kTwoRows from chosen stored values and moves game time on. The keys are written before
// play() because start-up reads them.
class Help : public MainFinalFixture {
protected:
    // Steps frames until `seconds` of game time have passed.
    void stepSeconds(double seconds) {
        // The target is taken from the engine's clock. The 1e-9 in the loop keeps rounding in the
        // summed frame times from costing an extra frame.
        const double until = engine.clock().time + seconds;
        while (engine.clock().time + 1e-9 < until) engine.step();
    }
    // A point on the screen far from every sponge and control: the untouched timer's finger.
    Vec2 emptySpot() { return {static_cast<float>(Screen::width()) / 2.0f, 900.0f}; }
    // Sets these three keys and no others, so a test that starts twice keeps whatever else the
    // first run stored, unless it calls Settings::deleteAll().
    void startWith(int position, int money, int retries = 0) {
        Settings::setInt(Keys::IN_GAME_LVL, position);
        Settings::setInt(Keys::Money, money);
        Settings::setInt(Keys::RETRIES, retries);
        play(kTwoRows);
    }
    // An empty reference counts as hidden.
    bool shown(const Ref<Node>& node) { return node && node->activeSelf(); }
    // Loads the scene that a reload asked for, with the same document.
    void reload() {
        // The document goes to the scene that is active after this step, so a pending load must
        // take place first. The last step then runs the scene with that document.
        engine.step();
        setCurrentLevelDocument(engine.activeScene(), {"TestLevel", kTwoRows});
        engine.step();
    }
};

// One row of the coin table: what the store holds before the start, and the balance and button
// expected after it. An empty `stored` means the key is absent, as on a fresh install.
struct CoinStart {
    int position;
    std::optional<int> stored;
    int coins;
    bool freeDrawButton;
};

TEST_F(Help, StartUpSetsTheCoinsAndTheFreeDrawButtonByTheCoinTable) {
    // Free-draw costs 200, so the button shows at exactly 200 and hides at 150. Only a balance of
    // 0 at position 0 is raised to 300; 150 there stays 150.
    const CoinStart cases[] = {
        {0, std::nullopt, 300, true},  // the first start gives 300
        {0, 0, 300, true},
        {0, 150, 150, false},
        {0, 200, 200, true},
        {4, 0, 0, false},  // later positions give nothing
        {4, 900, 900, true},
    };
    for (const CoinStart& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "position " << c.position << " stored " << c.stored.value_or(-1));
        // The previous case wrote Keys::Money, so without this the case with no stored value would
        // not be tested.
        Settings::deleteAll();
        Settings::setInt(Keys::IN_GAME_LVL, c.position);
        if (c.stored) Settings::setInt(Keys::Money, *c.stored);
        play(kTwoRows);
        EXPECT_EQ(game().currentMoney, c.coins);
        // The start-up balance must also reach the store; -1 tells a missing key from a stored 0.
        EXPECT_EQ(Settings::getInt(Keys::Money, -1), c.coins);
        EXPECT_EQ(game().moneyText->text, std::to_string(c.coins));
        EXPECT_EQ(shown(game().openFreeDrawConfirmationWindowBtn), c.freeDrawButton);
    }
}

TEST_F(Help, FreeDrawIsBoughtOnlyWithEnoughCoinsAndComesBackFreeAfterAReload) {
    // 150 is below the price of 200, so the request leaves the window closed.
    startWith(3, 150);
    game().openFreeDrawConfirmationWindow();
    EXPECT_FALSE(game().isFreeDrawConfirmationWindowOpen);
    EXPECT_FALSE(shown(game().freeDrawModeConfirmationWindow));

    startWith(3, 300);
    game().openFreeDrawConfirmationWindow();
    ASSERT_TRUE(shown(game().freeDrawModeConfirmationWindow));
    game().clickOnGetFreeDrawBtn();
    EXPECT_TRUE(game().isInFreeDrawMode);
    EXPECT_FALSE(game().isFreeDrawConfirmationWindowOpen);
    EXPECT_FALSE(shown(game().freeDrawModeConfirmationWindow));
    // 300 less the price of 200.
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 100);
    EXPECT_EQ(game().moneyText->text, "100");
    EXPECT_EQ(Settings::getInt(Keys::IsFreeDraw, 0), 1);
    EXPECT_TRUE(shown(game().skipLevelBtn));
    EXPECT_FALSE(shown(game().openFreeDrawConfirmationWindowBtn));

    // IsFreeDraw is stored as 1, so the reloaded scene comes back in free-draw mode. Charging
    // again would take the balance from 100 to -100.
    game().ReloadLevel();
    stepSeconds(0.3);
    reload();
    EXPECT_TRUE(game().isInFreeDrawMode);
    EXPECT_EQ(game().currentMoney, 100) << "restored at no charge";
    EXPECT_TRUE(shown(game().skipLevelBtn));
}

TEST_F(Help, SkippingPaintsTheGoalAndWinsLikeAnyLevel) {
    startWith(3, 300);
    game().clickOnGetFreeDrawBtn();
    game().openSkipLevelConfirmationWindow();
    EXPECT_TRUE(shown(game().SkipLevelConfirmationWindow));
    game().SkipLevel();
    EXPECT_TRUE(game().gameOver);
    // 300 less 200 for free-draw, plus 300 for the win.
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 400);
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 4);
    EXPECT_EQ(Settings::getInt(Keys::IsFreeDraw, 1), 0);
    EXPECT_FALSE(tile(1, 3).isCorrect()) << "the tiles look right but keep their values";
    // Gives the win check many more frames after the skip; a second win would move the position on
    // to 5.
    stepSeconds(3.0);
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 4) << "won once";
}

TEST_F(Help, ASlideEndsWithATapAndAWinWithTwoHeavyVibrations) {
    startWith(3, 300);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(settle());
    const auto kinds = [] {
        std::vector<HapticFeedback> felt;
        for (const HapticRequest& request : Haptics::find()->requests())
            felt.push_back(request.kind);
        // The list is a fresh copy, so erasing from it below leaves the recorded requests alone.
        return felt;
    };
    EXPECT_EQ(kinds(), std::vector<HapticFeedback>{HapticFeedback::VIRTUAL_KEY});
    game().SkipLevel();
    stepSeconds(5.0);
    std::vector<HapticFeedback> felt = kinds();
    // std::erase returns how many it removed: six taps for two rows of three tiles. What stays in
    // `felt` keeps its order and is compared whole.
    const auto taps = std::erase(felt, HapticFeedback::CONTEXT_CLICK);
    EXPECT_EQ(taps, 6u) << "a light tap for every tile landing on the notebook";
    EXPECT_EQ(felt,
              (std::vector<HapticFeedback>{HapticFeedback::VIRTUAL_KEY, HapticFeedback::LONG_PRESS,
                                           HapticFeedback::LONG_PRESS}))
        << "on the notebook, then moving on";
}

// 60, a further 120 and a further 180 s: the counters advance though the window cannot open.
TEST_F(Help, PromptsComeThreeTimesAndAdvanceEvenWhenTheWindowCannotOpen) {
    // 150 coins do not cover the price of 200, which is why the window cannot open.
    startWith(3, 150);
    // The seconds are added up, not measured from the start: the checks fall at 59.5, 60.5, 179.5,
    // 180.5, 359.5 and 360.5 s, half a second either side of each prompt. The last wait of 400 s
    // shows that no fourth one comes.
    const std::pair<double, int> marks[] = {{59.5, 0},  {1.0, 1}, {119.0, 1}, {1.0, 2},
                                            {179.0, 2}, {1.0, 3}, {400.0, 3}};
    for (const auto& [seconds, prompts] : marks) {
        stepSeconds(seconds);
        EXPECT_EQ(game().msgTriggeCnt, prompts) << "at " << engine.clock().time;
    }
    EXPECT_FALSE(game().isFreeDrawConfirmationWindowOpen);
}

TEST_F(Help, APromptWaitsForTheScreenToBeUntouchedForASecond) {
    startWith(3, 300);
    pointer(InputEventType::PointerDown, emptySpot());
    // Passes the 60 s mark with the finger down, so the prompt is due but held back.
    stepSeconds(70.0);
    EXPECT_EQ(game().timeSinceTouchedScreen, 0.0f);
    EXPECT_EQ(game().msgTriggeCnt, 0) << "held down all along";
    pointer(InputEventType::PointerUp, emptySpot());
    // 0.9 s and then 0.2 s put the two checks on either side of one untouched second.
    stepSeconds(0.9);
    EXPECT_EQ(game().msgTriggeCnt, 0);
    stepSeconds(0.2);
    EXPECT_EQ(game().msgTriggeCnt, 1);
    EXPECT_TRUE(shown(game().freeDrawModeConfirmationWindow));
    const float counted = game().timeForFreeDrawCnt;
    stepSeconds(5.0);
    EXPECT_EQ(game().timeForFreeDrawCnt, counted) << "no free-draw time while the window is open";
}

TEST_F(Help, TheHandHintsFollowTheFreeDrawTime) {
    startWith(3, 300);
    pointer(InputEventType::PointerDown, emptySpot());  // keeps the prompt away
    // Stops one second short of the 15 s that the hint needs.
    stepSeconds(14.0);
    EXPECT_FALSE(shown(game().HandHelperIcon));
    game().clickOnGetFreeDrawBtn();
    stepSeconds(15.5);
    EXPECT_TRUE(game().triggeredHandAnimationForSkipLevel) << "15 s after free-draw began";
    EXPECT_TRUE(shown(game().HandHelperIcon));
}

TEST_F(Help, ARetryPlaysTheHintAndASecondOneOffersFreeDraw) {
    // One earlier retry shows the hand at once but no window. Two open the window, which 300 coins
    // can pay for.
    startWith(3, 300, 1);
    EXPECT_TRUE(shown(game().HandHelperIcon));
    EXPECT_FALSE(game().isFreeDrawConfirmationWindowOpen);
    startWith(3, 300, 2);
    EXPECT_TRUE(game().isFreeDrawConfirmationWindowOpen);
}

TEST_F(Help, TheBonusLevelTurnsPromptsHintsAndTheRetryOfferOff) {
    // Position 9 is a hard slot. Two retries, 300 coins and a wait past 60 s would bring the offer
    // and a prompt on a main level, so their absence here comes from the bonus level.
    startWith(9, 300, 2);
    ASSERT_TRUE(game().isBonusLevel);
    EXPECT_FALSE(game().isFreeDrawConfirmationWindowOpen);
    stepSeconds(70.0);
    EXPECT_EQ(game().msgTriggeCnt, 0);
    EXPECT_FALSE(shown(game().HandHelperIcon));
}

TEST_F(Help, TheBonusIndicatorChargesAndRelabels) {
    startWith(3, 150);
    game().displayBonusLevelIndicator();
    // 150 less 200: the charge is taken even though the balance does not cover it.
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), -50) << "not tested against the balance";
    EXPECT_EQ(game().currentLVLText->text, "BONUS");
    EXPECT_TRUE(game().isBonusLevel);
}

// Winning position 8 passes the slot; the offer then takes the player back to it or past it.
struct HardOffer {
    const char* name;
    bool take;
    // The expected IN_GAME_LVL after the choice. The win at 8 has already stored 10, so taking the
    // offer steps back to 9 and declining leaves 10.
    int position;
    int hardLevel;  // the hard level the slot plays next
};

TEST_F(Help, TheHardOfferTakenOrDeclinedLeavesTheRightLevel) {
    for (const HardOffer offer :
         {HardOffer{"taken", true, 9, 0}, HardOffer{"declined", false, 10, 1}}) {
        SCOPED_TRACE(offer.name);
        // The first pass stores IsHardLevel and the hard level's index, which would carry over
        // into the second.
        Settings::deleteAll();
        startWith(8, 300);
        ASSERT_TRUE(game().showHardLevel);
        game().SkipLevel();
        const UI_Controller& ui = *GlobalRef::uiControllerScript;
        // The offer follows the flight onto the notebook, whose length varies with its draws.
        const auto offered = [&ui] {
            // The panel is active before it has faded in, so its alpha is tested as well.
            return ui.hardLevelPanel->node().activeSelf() && ui.hardLevelPanel->alpha > 0.9f;
        };
        // The bound of 600 frames ends the wait if the offer never comes, and the checks below
        // then report it.
        for (int frame = 0; frame < 600 && !offered(); ++frame) engine.step();
        ASSERT_TRUE(ui.hardLevelPanel->node().activeSelf()) << "the offer is shown";
        EXPECT_GT(ui.hardLevelPanel->alpha, 0.9f);
        const auto& hard = *GlobalRef::hardLevelControllerScript;
        EXPECT_LT(hard.skipBtnCanvasGroup->alpha, 1.0f) << "the skip button fades in later";
        stepSeconds(3.5);
        EXPECT_FLOAT_EQ(hard.skipBtnCanvasGroup->alpha, 1.0f);
        if (offer.take)
            game().LoadHardLevel();
        else
            game().skipBonusLevel();
        EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), offer.position);
        EXPECT_EQ(Settings::getInt(Keys::IsHardLevel, 0), offer.take ? 1 : 0);
        // Passing the slot raised this index to 1. Taking the offer puts it back to 0, so that the
        // hard level just passed is the one played.
        EXPECT_EQ(Settings::getInt(Keys::CURR_HARD_LVL_IND, 0), offer.hardLevel);
        reload();
        EXPECT_EQ(game().isBonusLevel, offer.take);
    }
}

TEST_F(Help, TheBonusSkipAdvancesOnlyOnce) {
    startWith(9, 300);
    game().skipBonusLevel();
    // The second call finds the slot already passed; counting it again would give 11.
    game().skipBonusLevel();
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 10);
}

TEST_F(Help, StarsShowTheDifficultyHeldToOneToSix) {
    // 0 is raised to one star and 9 is held to six, the size of the row. A difficulty of 2.5
    // lights two stars, not three.
    const std::pair<float, int> cases[] = {{0.0f, 1}, {1.0f, 1}, {2.5f, 2}, {6.0f, 6}, {9.0f, 6}};
    for (const auto& [difficulty, lit] : cases) {
        SCOPED_TRACE(difficulty);
        play(kTwoRows);
        auto& hard = *GlobalRef::hardLevelControllerScript;
        ASSERT_EQ(hard.levelDifficultyStars.size(), 6u);
        hard.SetDifficulty(difficulty);
        int counted = 0;
        for (const Ref<Image>& star : hard.levelDifficultyStars)
            counted += star->color == hard.active ? 1 : 0;
        EXPECT_EQ(counted, lit);
        // Disabling the controller hides the hard level's top bar and returns every star to its
        // unlit colour, including those just lit.
        hard.setEnabled(false);
        EXPECT_FALSE(GlobalRef::uiControllerScript->hardLevelTopUI->node().activeSelf());
        for (const Ref<Image>& star : hard.levelDifficultyStars)
            EXPECT_EQ(star->color, Controllers::HardLevelController::kUnlitStar);
    }
}

}  // namespace
