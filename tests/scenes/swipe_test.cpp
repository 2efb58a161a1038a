// The swipe: the drag threshold, the direction of a diagonal, and what a press picks.
#include "scenes/main_final_fixture.h"

namespace {
// Rows 1 to 3 and columns 1 to 5 of tiles inside a border; the sponge stands in the middle.
const std::string kOpenBoard = levelDocument(
    R"([[1,1,1,1,1,1,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,1,1,1,1,1,1]])",
    R"([{"xInd":2,"yInd":3,"colorCode":101}])");

using Swipes = MainFinalFixture;
}  // namespace

TEST_F(Swipes, ADragOfExactlyTheThresholdSendsNothingAndOnePixelMoreDoes) {
    play(kOpenBoard);
    EXPECT_EQ(swipe().dragDistance, 46.0f);  // 2 % of 2340 pixels, in whole pixels
    const Vec2 from = screenOf(position(0));
    dragFrom(from, Vec2(46.0f, 0.0f));
    EXPECT_FALSE(sponge(0).moving);
    pointer(InputEventType::PointerMove, from + Vec2(47.0f, 0.0f));
    EXPECT_TRUE(sponge(0).moving);
    EXPECT_EQ(sponge(0).currentMoveDir, MOVE_DIRECTION::RIGHT);
}

TEST_F(Swipes, AnEqualDiagonalGoesUpOrDown) {
    struct Case {
        Vec2 offset;
        MOVE_DIRECTION expected;
    };
    for (const Case c :
         {Case{{60, 60}, MOVE_DIRECTION::UP}, Case{{-60, -60}, MOVE_DIRECTION::DOWN},
          Case{{60, -60}, MOVE_DIRECTION::DOWN}, Case{{-60, 60}, MOVE_DIRECTION::UP}}) {
        play(kOpenBoard);
        const Vec2 from = screenOf(position(0));
        dragFrom(from, c.offset);
        EXPECT_TRUE(sponge(0).moving) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(sponge(0).currentMoveDir, c.expected) << c.offset.x << ", " << c.offset.y;
        pointer(InputEventType::PointerUp, from);
    }
}

TEST_F(Swipes, APressFarFromEverySpongePicksNothingAndANearMissPicksTheNearest) {
    play(kOpenBoard);
    const Vec3 farTile = grid().getPositionAt(1, 1);
    dragFrom(screenOf(farTile), Vec2(0.0f, -200.0f));
    EXPECT_FALSE(swipe().currentDrawObjectController);
    EXPECT_FALSE(sponge(0).moving);
    pointer(InputEventType::PointerUp, screenOf(farTile));

    const Vec3 beside = position(0) + Vec3(0.7f, 0.0f, 0.0f);
    dragFrom(screenOf(beside), Vec2(0.0f, -200.0f));
    EXPECT_EQ(swipe().currentDrawObjectController, &sponge(0));
    EXPECT_EQ(sponge(0).currentMoveDir, MOVE_DIRECTION::DOWN);
    // A release forgets the sponge; the next press must pick again.
    pointer(InputEventType::PointerUp, screenOf(beside));
    EXPECT_FALSE(swipe().currentDrawObjectController);
}
