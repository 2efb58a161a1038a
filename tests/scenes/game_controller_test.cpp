// The game controller: the win check, gameWon's keys and progression, and retries.
#include "scenes/main_final_fixture.h"

#include "level/level_generator.h"
#include "registry/settings_keys.h"

namespace {
// Solved by one slide to the right.
const std::string kOneSlide = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                            R"([{"xInd":1,"yInd":1,"colorCode":101}])");
// The same row, but its tiles ask for pattern 0, which the sponge does not carry.
const std::string kPatternGoal =
    R"({"gridData":[[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]],"wallData":[],
"patternsData":[{"xInd":1,"yInd":3,"patternCode":0}],"drawObjData":[{"xInd":1,"yInd":1,"colorCode":101}],
"colorData":[{"drawCol":"PINK","colorCode":101}],"patternsENUMSData":[{"drawPattern":"STAR","patternCode":0}],
"alternatives":[]})";

using GameFlow = MainFinalFixture;

// Plays kOneSlide to its win. settle() returns once the sponge is at rest, and one more step is
// needed because the win check finds the solved board only on the frame after the colouring. A
// failed ASSERT here leaves this helper, not the test that called it.
void winOneSlide(MainFinalStage& stage) {
    stage.sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(stage.settle());
    stage.engine.step();
    ASSERT_TRUE(stage.game().gameOver);
}
}  // namespace

TEST_F(GameFlow, TheWinWaitsForTheColouringAndIsFoundOnTheFirstFrameAfter) {
    play(kOneSlide);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    while (sponge(0).moving) engine.step();
    // The board counts as solved as soon as the sponge stops, while its colouring still runs. The
    // loop below pins that gameOver stays false through that gap.
    ASSERT_TRUE(game().isBoardSolved());
    while (sponge(0).coloring) {
        EXPECT_FALSE(game().gameOver);
        engine.step();
    }
    EXPECT_FALSE(game().gameOver);  // the hold ended after this frame's check
    engine.step();
    EXPECT_TRUE(game().gameOver);
    EXPECT_TRUE(game().gameCompleted);
}

TEST_F(GameFlow, TheRightColourWithoutTheGoalPatternStaysUnsolved) {
    play(kPatternGoal);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(settle());
    engine.stepFrames(5);
    // Colour 101 arrives where it is asked for, so only the missing pattern 0 can keep the board
    // unsolved.
    EXPECT_EQ(tile(1, 3).currentColInd, 101);
    EXPECT_FALSE(game().isBoardSolved());
    EXPECT_FALSE(game().gameOver);
}

TEST_F(GameFlow, AWinWritesItsKeysInOrderAndAdvancesOnce) {
    play(kOneSlide);
    // Drops the writes made while the level started, so that the first three entries read below
    // belong to the win.
    store().writes.clear();
    const int commitsBefore = store().commits;
    winOneSlide(*this);
    EXPECT_EQ(store().commits, commitsBefore + 1) << "a level's end lands in one transaction";
    const std::vector<std::string> head(store().writes.begin(), store().writes.begin() + 3);
    EXPECT_EQ(head, (std::vector<std::string>{Keys::RETRIES, Keys::IsFreeDraw, Keys::Money}));
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 600);  // 300 on the first start, 300 for the win
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 1);
    EXPECT_EQ(Settings::getInt(Keys::CURR_LVL_IND, 0), 1);
    EXPECT_EQ(Settings::getInt(Keys::NEXT_LVL_IND, 0), 2);
    // The default of -1 differs from the expected 0, so a key that was never written fails the
    // check.
    EXPECT_EQ(Settings::getInt(Keys::RETRIES, -1), 0);
}

TEST_F(GameFlow, TheLevelBeforeAHardSlotAdvancesTwice) {
    Settings::setInt(Keys::IN_GAME_LVL, 8);
    Settings::setInt(Keys::CURR_LVL_IND, 8);
    Settings::setInt(Keys::NEXT_LVL_IND, 9);
    play(kOneSlide);
    // Position 9 is a hard slot, so the win at 8 steps over it to 10. The main road's indices move
    // by one only (8 to 9, 9 to 10), and the hard levels keep their own index, which goes from 0
    // to 1.
    EXPECT_TRUE(game().showHardLevel);
    winOneSlide(*this);
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 10);
    EXPECT_EQ(Settings::getInt(Keys::CURR_LVL_IND, 0), 9);
    EXPECT_EQ(Settings::getInt(Keys::NEXT_LVL_IND, 0), 10);
    EXPECT_EQ(Settings::getInt(Keys::CURR_HARD_LVL_IND, 0), 1);
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_HARD_LVL, 0), 1);
}

TEST_F(GameFlow, AWinReloadsTheSceneWithTheNextLevelOfTheRoad) {
    play(kOneSlide);
    winOneSlide(*this);
    // Kept only to compare addresses; the scene behind it is gone after the reload.
    const Scene* won = &engine.activeScene();
    engine.stepSeconds(5.0);  // the end sequence with the flight onto the notebook, the reload
    EXPECT_NE(&engine.activeScene(), won);
    engine.step();
    ASSERT_TRUE(GlobalRef::levelGeneratorScript);
    // The win stored CURR_LVL_IND 1, and the index counts from zero, so 1 is the second level.
    EXPECT_EQ(GlobalRef::levelGeneratorScript->levelAsset->name, "Qel0002");
    EXPECT_FALSE(game().gameOver);
}

TEST_F(GameFlow, ARetryRaisesRetriesAndReloadsTheSameLevel) {
    play(kOneSlide);
    game().ReloadLevel();
    // The count is stored by the call itself, before the scene changes.
    EXPECT_EQ(Settings::getInt(Keys::RETRIES, 0), 1);
    const Scene* before = &engine.activeScene();
    engine.stepSeconds(0.25);
    EXPECT_NE(&engine.activeScene(), before);
    engine.step();
    EXPECT_EQ(GlobalRef::levelGeneratorScript->levelAsset->name, "Qel0001");
    // A retry leaves the position where it was.
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 0);
}
