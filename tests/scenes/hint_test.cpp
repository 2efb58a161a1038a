// The hint: bought with coins, answered off the frame by the solver from the board as it stands;
// the hand shows the first swipe of a shortest solution, a dead board offers the retry, and an
// answer the search could not find within its bound costs nothing.
#include <fstream>
#include <sstream>

#include "analysis/solver/solver.h"
#include "flow/hint_hand.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
// A one-move sponge at the left (code 101) and a free one at the right (102): the free one
// sliding left wins; the one-move sponge sliding right paints the middle wrong for good.
const std::string kOneMoveTrap =
    levelDocument(R"([[1,1,1,1,1],[1,101,102,102,1],[1,1,1,1,1]])",
                  R"([{"xInd":1,"yInd":1,"colorCode":101},{"xInd":1,"yInd":3,"colorCode":102}])",
                  R"([{"drawCol":"PINK","colorCode":101},{"drawCol":"GREEN","colorCode":102}])",
                  R"(,"disableAfterFirstMove":0)");

std::string mainLevel(const char* name) {
    std::ifstream in(std::string(DAUB_SOURCE_ASSETS) + "/Resources/Levels/MAIN_LEVELS/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Hint : public testing::Test, public MainFinalStage {
protected:
    static constexpr int kWidth = 540, kHeight = 1170;
    Hint() : MainFinalStage(RenderMode::Offscreen, kWidth, kHeight) {}

    void startWith(const std::string& document, int money, int position = 3) {
        ASSERT_EQ(startFailure, "");
        Settings::setInt(Keys::IN_GAME_LVL, position);
        Settings::setInt(Keys::Money, money);
        play(document);
        engine.stepSeconds(0.5);
    }
    void swipeAndSettle(int sponge, MOVE_DIRECTION direction) {
        swipeSponge(sponge, direction);
        ASSERT_TRUE(settle());
    }
    // Presses the hint button, says yes to its price, and steps until the answer is in; false
    // when it never comes.
    bool askForHint() {
        click(*game().hintBtn);
        if (shown(game().hintConfirmationWindow))
            click(*game().hintConfirmationWindow->findChild("Card")->findChild("Show"));
        for (int frame = 0; frame < 600 && game().hintPending(); ++frame) engine.step();
        return !game().hintPending();
    }
    bool shown(const Ref<Node>& node) { return node && node->activeSelf(); }
};

int shortest(const LogicalBoard& board) {
    const SolveResult solved = solve(board);
    EXPECT_EQ(solved.status, SolveStatus::Solved);
    return static_cast<int>(solved.moves.size());
}

TEST_F(Hint, ShowsTheFirstSwipeOfAShortestSolutionFromAMidLevelBoard) {
    const std::string level = mainLevel("Qel0030.json");
    startWith(level, 300);
    // Two swipes that keep the level solvable, the last sponge's first: the board is then one
    // the hint has to search from, not the start.
    LogicalBoard board(readPlayedDocument(level, 0).document);
    ASSERT_GE(board.spongeCount(), 2);
    for (int step = 0; step < 2; ++step) {
        std::optional<SpongeMove> kept;
        for (int sponge = board.spongeCount() - 1; sponge >= 0 && !kept; --sponge)
            for (MOVE_DIRECTION direction : allMoveDirections) {
                LogicalBoard after = board;
                if (after.applySwipe(sponge, direction) && !after.isSolved() &&
                    solve(after).status == SolveStatus::Solved) {
                    kept = SpongeMove{sponge, direction};
                    break;
                }
            }
        ASSERT_TRUE(kept);
        swipeAndSettle(kept->sponge, kept->direction);
        ASSERT_TRUE(board.applySwipe(kept->sponge, kept->direction));
    }
    ASSERT_TRUE(askForHint());
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 300 - GameController::kHintPrice);
    EXPECT_EQ(game().currentMoney, 300 - GameController::kHintPrice);

    const HintHand& hand = *game().hintHand;
    ASSERT_TRUE(hand.showing());
    int sponge = -1;
    for (size_t k = 0; k < game().drawObjectControllers.size(); ++k)
        if (&game().drawObjectControllers[k]->node() == hand.sponge()) sponge = static_cast<int>(k);
    ASSERT_GE(sponge, 0) << "the hand rests on a sponge";
    const int before = shortest(board);
    ASSERT_TRUE(board.applySwipe(sponge, hand.direction()));
    EXPECT_EQ(shortest(board), before - 1) << "the hinted swipe starts a shortest solution";

    engine.stepSeconds(0.5);
    saveTestScreenshot("hint_hand.png", kWidth, kHeight);
    // Playing the hinted swipe takes the hand away.
    swipeAndSettle(sponge, hand.direction());
    EXPECT_FALSE(hand.showing());
}

TEST_F(Hint, ADeadBoardSaysSoAndOffersTheRetry) {
    startWith(kOneMoveTrap, 300);
    swipeAndSettle(0, MOVE_DIRECTION::RIGHT);
    ASSERT_TRUE(askForHint());
    EXPECT_FALSE(game().hintHand->showing());
    ASSERT_TRUE(shown(game().deadBoardWindow));
    saveTestScreenshot("hint_dead_board.png", kWidth, kHeight);
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 300 - GameController::kHintPrice);
    click(*game().deadBoardWindow->findChild("Card/Retry"));
    EXPECT_EQ(Settings::getInt(Keys::RETRIES, 0), 1);
    EXPECT_TRUE(engine.scenes().loadPending() || engine.clock().frameCount > 0);
}

// No answer shown, no charge: the bound reached, or free-draw bought while the search ran.
TEST_F(Hint, AnAnswerNotShownGivesTheCoinsBack) {
    for (const bool freeDrawMeanwhile : {false, true}) {
        SCOPED_TRACE(freeDrawMeanwhile ? "free-draw bought meanwhile" : "the bound reached");
        Settings::setInt(Keys::IsFreeDraw, 0);
        startWith(mainLevel("Qel0012.json"), 300);
        if (!freeDrawMeanwhile) game().hintMaxStates = 2;
        game().askForHint();
        ASSERT_TRUE(game().hintPending());
        EXPECT_EQ(game().currentMoney, 300 - GameController::kHintPrice);
        if (freeDrawMeanwhile) game().setIsFreeDrawMode(true);
        for (int frame = 0; frame < 600 && game().hintPending(); ++frame) engine.step();
        const int expected = freeDrawMeanwhile ? 300 - GameController::kFreeDrawPrice : 300;
        EXPECT_EQ(Settings::getInt(Keys::Money, 0), expected);
        EXPECT_EQ(game().currentMoney, expected);
        EXPECT_FALSE(game().hintHand->showing());
        EXPECT_FALSE(shown(game().deadBoardWindow));
    }
}

struct Offer {
    const char* name;
    int position;
    int money;
    bool freeDraw;
    bool button;
};

// Position 9 is a hard slot, played as a bonus level.
TEST_F(Hint, TheButtonIsOfferedOnlyWhereAHintMayBeBought) {
    for (const Offer& offer :
         {Offer{"main level", 3, 300, false, true},
          Offer{"too few coins", 3, GameController::kHintPrice - 1, false, false},
          Offer{"bonus level", 9, 300, false, false},
          Offer{"free-draw mode", 3, 300, true, false}}) {
        SCOPED_TRACE(offer.name);
        Settings::setInt(Keys::IsFreeDraw, offer.freeDraw ? 1 : 0);
        startWith(kOneMoveTrap, offer.money, offer.position);
        EXPECT_EQ(shown(game().hintBtn), offer.button);
        game().askForHint();
        EXPECT_EQ(game().hintPending(), offer.button);
        engine.stepFrames(30);
    }
}

}  // namespace
