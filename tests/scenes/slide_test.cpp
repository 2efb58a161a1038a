// Sliding: speed and arrival in the fixed steps, the colouring hold, saved moves, the one-move
// sponge, the tutorial gate, the free-to-move probe and two sponges meeting.
#include "scenes/main_final_fixture.h"

namespace {
// One row of nine tiles between borders, with a border row above and below.
std::string corridor(const std::string& sponges, const std::string& extra = "",
                     const std::string& colors = R"([{"drawCol":"PINK","colorCode":101}])") {
    // The grid has tiles in rows 1 and 2, columns 1 to 9. A slide from column 1 to 9 covers 8
    // units, and row 2 gives a DOWN move somewhere to go. `extra` is JSON text that brings its own
    // leading comma.
    return levelDocument(
        R"([[1,1,1,1,1,1,1,1,1,1,1],[1,101,101,101,101,101,101,101,101,101,1],[1,101,101,101,101,101,101,101,101,101,1],[1,1,1,1,1,1,1,1,1,1,1]])",
        sponges, colors, extra);
}
const std::string kOneSponge = corridor(R"([{"xInd":1,"yInd":1,"colorCode":101}])");

using Slides = MainFinalFixture;

// Steps until the slide is over and returns the frame it ended in. A sponge at rest returns the
// current frame at once; the loop relies on the slide ending.
int frameOfArrival(MainFinalStage& stage, DrawObjectController& sponge) {
    while (sponge.moving) stage.engine.step();
    return Time::frameCount();
}
}  // namespace

TEST_F(Slides, TwentyUnitsASecondInTheFixedStepsThenASnapOntoTheCell) {
    play(kOneSponge);
    const Vec3 start = position(0);
    dragFrom(screenOf(start), Vec2(200.0f, 0.0f));
    ASSERT_TRUE(sponge(0).moving);
    EXPECT_EQ(position(0), start);  // the slide begins in the next fixed step
    // 20 units a second in steps of 0.02 s is 0.4 a step, so 20 steps cover the 8 units. The
    // sponge still counts as moving after the 20th; the next step finds it at the cell and ends
    // the slide.
    for (int step = 1; step <= 20; ++step) {
        fixedSteps(1);
        EXPECT_NEAR(position(0).x - start.x, 0.4f * static_cast<float>(step), 1e-4f) << step;
        EXPECT_TRUE(sponge(0).moving);
    }
    fixedSteps(1);  // at the cell: the arrival step
    EXPECT_FALSE(sponge(0).moving);
    EXPECT_TRUE(sponge(0).coloring);
    // Exact equality holds only because of the snap; the steps before it are compared with a
    // tolerance.
    EXPECT_EQ(position(0), grid().getPositionAt(1, 9));
    // Vec2 holds column then row, while getPositionAt takes row then column. The single entry also
    // shows that the starting cell was given up.
    EXPECT_EQ(grid().takenPositions, (std::vector<Vec2>{Vec2(9, 1)}));
    EXPECT_EQ(sponge(0).currentPosInGrid, Vec2(9, 1));
}

TEST_F(Slides, ColouringHoldsFor51FramesAfterTheArrival) {
    play(kOneSponge);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    // `coloring` outlasts `moving`, so the count starts at the frame of arrival: arriving in frame
    // 100 means free again in frame 151.
    const int arrival = frameOfArrival(*this, sponge(0));
    while (sponge(0).coloring) engine.step();
    EXPECT_EQ(Time::frameCount() - arrival, 51);
}

TEST_F(Slides, OfTwoSwipesDuringOneSlideOnlyTheSecondIsCarriedOut) {
    play(kOneSponge);
    // At 5 units a second the 8 units take 1.6 s instead of 0.4 s.
    sponge(0).baseMoveSpeed = 5.0f;  // room for two swipes of the finger during the slide
    swipeSponge(0, MOVE_DIRECTION::RIGHT);
    ASSERT_TRUE(sponge(0).moving);
    swipeSponge(0, MOVE_DIRECTION::UP);
    swipeSponge(0, MOVE_DIRECTION::DOWN);
    ASSERT_TRUE(sponge(0).moving);
    // There is room for one saved move, and the later swipe replaces the earlier.
    EXPECT_EQ(sponge(0).savedMove, MOVE_DIRECTION::DOWN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(position(0), grid().getPositionAt(2, 9));
}

TEST_F(Slides, ASavedMoveWaitsTwoSecondsAtMost) {
    struct Case {
        float speed;  // 8 units: 1.6 s at 5, 4 s at 2
        bool carriedOut;
    };
    // The move is saved one frame into the slide. At speed 5 it waits about 1.6 s and runs, ending
    // in row 2; at speed 2 it would wait about 4 s, so it lapses and the sponge stays in row 1.
    for (const Case c : {Case{5.0f, true}, Case{2.0f, false}}) {
        play(kOneSponge);
        sponge(0).baseMoveSpeed = c.speed;
        sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
        engine.step();
        sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);
        ASSERT_TRUE(settle());
        EXPECT_EQ(position(0), grid().getPositionAt(c.carriedOut ? 2 : 1, 9)) << c.speed;
    }
}

TEST_F(Slides, AOneMoveSpongeIgnoresEveryLaterDirectionEvenOneSavedBeforeItMoved) {
    play(corridor(R"([{"xInd":1,"yInd":1,"colorCode":101}])", R"(,"disableAfterFirstMove":0)"));
    ASSERT_TRUE(sponge(0).disableAfterOneMove);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    // Row 2 is open below, so only the one-move rule can keep the sponge in row 1.
    sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);  // saved before the first step
    ASSERT_TRUE(settle());
    EXPECT_EQ(position(0), grid().getPositionAt(1, 9));
    sponge(0).setMoveDestination(MOVE_DIRECTION::LEFT, true);
    EXPECT_FALSE(sponge(0).moving);
    // An ignored direction must not turn the sponge either.
    EXPECT_EQ(sponge(0).currentMoveDir, MOVE_DIRECTION::RIGHT);
}

TEST_F(Slides, TheTutorialGateLetsOnlyItsDirectionThroughAndSavesNoOther) {
    play(kOneSponge);
    game().ignoreDirectionFlags = {true, false, false, false};  // right only
    // DOWN is open on the board, so it is the gate alone that stops it.
    sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);
    EXPECT_FALSE(sponge(0).moving);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    EXPECT_TRUE(sponge(0).moving);
    sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);  // forbidden during the slide too
    // A saved DOWN would otherwise run after the slide and slip past the gate.
    EXPECT_FALSE(sponge(0).hasSavedMove);
}

TEST_F(Slides, ABlockedProbeChangesNothing) {
    play(kOneSponge);
    // The sponge stands in the corner with border to the left and above. DOWN is neither of the
    // probed directions, so an overwritten value would show.
    sponge(0).currentMoveDir = MOVE_DIRECTION::DOWN;
    for (MOVE_DIRECTION blocked : {MOVE_DIRECTION::LEFT, MOVE_DIRECTION::UP}) {
        sponge(0).setMoveDestination(blocked, true);
        EXPECT_FALSE(sponge(0).moving);
        EXPECT_FALSE(sponge(0).hasSavedMove);
        EXPECT_EQ(sponge(0).currentMoveDir, MOVE_DIRECTION::DOWN);
    }
}

TEST_F(Slides, TwoSpongesSlidingTowardEachOtherStopOnWholeCells) {
    // The second sponge needs colour 102, which the default colour list lacks.
    play(corridor(R"([{"xInd":1,"yInd":1,"colorCode":101},{"xInd":1,"yInd":9,"colorCode":102}])",
                  "",
                  R"([{"drawCol":"PINK","colorCode":101},{"drawCol":"TEAL","colorCode":102}])"));
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    sponge(1).setMoveDestination(MOVE_DIRECTION::LEFT, true);
    ASSERT_TRUE(settle());
    // They touch half-way, at x = -0.4 and 0.4: each stops on the cell behind it.
    EXPECT_EQ(position(0), grid().getPositionAt(1, 4));
    // Column 5 lies at x = 0. From -4 and 4, nine steps of 0.4 bring them to -0.4 and 0.4; each
    // then goes back to -1 or 1, columns 4 and 6, leaving column 5 empty.
    EXPECT_EQ(position(1), grid().getPositionAt(1, 6));
    EXPECT_EQ(grid().takenPositions, (std::vector<Vec2>{Vec2(4, 1), Vec2(6, 1)}));
}
