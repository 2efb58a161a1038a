// Painting through the tiles' triggers: colour and pattern at once, the last painter wins.
#include "scenes/main_final_fixture.h"

namespace {
// A 3 x 3 field of tiles inside a border; the centre tile's goal is colour 102 with pattern 0.
const std::string kCross =
    R"({"gridData":[[1,1,1,1,1],[1,101,101,101,1],[1,101,102,101,1],[1,101,101,101,1],[1,1,1,1,1]],
"wallData":[],"patternsData":[{"xInd":2,"yInd":2,"patternCode":0}],
"drawObjData":[{"xInd":1,"yInd":2,"colorCode":101},{"xInd":2,"yInd":1,"colorCode":102,"patternCode":0}],
"colorData":[{"drawCol":"PINK","colorCode":101},{"drawCol":"TEAL","colorCode":102}],
"patternsENUMSData":[{"drawPattern":"STAR","patternCode":0}],"alternatives":[]})";

using Painting = MainFinalFixture;
}  // namespace

TEST_F(Painting, ATileTakesColourAndPatternInTheStepTheSpongeEnters) {
    play(kCross);
    fixedSteps(1);
    EXPECT_EQ(tile(1, 2).currentColInd, 101);  // under sponge 0 from the first step
    sponge(1).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    PathBlock& centre = tile(2, 2);
    EXPECT_EQ(centre.currentColInd, -1);
    // At 0.4 units a step, the sponge's edge is over the centre tile after the first step.
    fixedSteps(1);
    EXPECT_EQ(centre.currentColInd, 102);
    EXPECT_EQ(centre.currentPatternInd, 0);
    EXPECT_TRUE(centre.isChangingColor);  // its visible change is still in its delay
    EXPECT_EQ(sponge(1).lastPathBlock, &centre);
}

TEST_F(Painting, TheLastSpongeToEnterATileDecides) {
    play(kCross);
    sponge(1).setMoveDestination(MOVE_DIRECTION::RIGHT, true);  // 102 with pattern over the centre
    ASSERT_TRUE(settle());
    EXPECT_EQ(tile(2, 2).currentColInd, 102);
    sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);  // 101 without pattern
    ASSERT_TRUE(settle());
    EXPECT_EQ(tile(2, 2).currentColInd, 101);
    EXPECT_EQ(tile(2, 2).currentPatternInd, -1);
    EXPECT_EQ(tile(3, 2).currentColInd, 101);
}
