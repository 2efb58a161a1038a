// The swipe: the drag threshold, the direction of a diagonal, what a press picks, and how a
// sponge answers every touch.
#include "platform/haptics/haptics.h"
#include "player/sponge_feedback.h"
#include "scenes/main_final_fixture.h"

namespace {
// Rows 1 to 3 and columns 1 to 5 of tiles inside a border; the sponge stands in the middle.
const std::string kOpenBoard = levelDocument(
    R"([[1,1,1,1,1,1,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,1,1,1,1,1,1]])",
    R"([{"xInd":2,"yInd":3,"colorCode":101}])");

using Swipes = MainFinalFixture;
}  // namespace

// The threshold is a finger's distance, the same held upright or on its side: 12 dp, 36 pixels
// where the short side of 1080 pixels counts as 360 dp.
TEST(SwipeThreshold, ADragOfExactlyTheThresholdSendsNothingAndOnePixelMoreDoes) {
    // Both screens have the same short side, so both must arrive at the same 36 pixels: 12 * 1080
    // / 360.
    struct Case {
        const char* screen;
        int width, height;
    };
    for (const Case c : {Case{"portrait", 1080, 2340}, Case{"landscape", 2340, 1080}}) {
        // The screen size is given when the stage is made, so each case builds its own stage
        // instead of sharing a fixture.
        MainFinalStage stage(RenderMode::Null, c.width, c.height);
        stage.play(kOpenBoard);
        EXPECT_EQ(stage.swipe().dragDistance, 36.0f) << c.screen;
        const Vec2 from = stage.screenOf(stage.position(0));
        // Exactly 36 pixels must not count, so the distance has to exceed the threshold, not
        // merely reach it.
        stage.dragFrom(from, Vec2(36.0f, 0.0f));
        EXPECT_FALSE(stage.sponge(0).moving) << c.screen;
        // The pointer is still down after dragFrom, so this continues the same drag and the one
        // extra pixel decides.
        stage.pointer(InputEventType::PointerMove, from + Vec2(37.0f, 0.0f));
        EXPECT_TRUE(stage.sponge(0).moving) << c.screen;
        EXPECT_EQ(stage.sponge(0).currentMoveDir, MOVE_DIRECTION::RIGHT) << c.screen;
    }
}

TEST_F(Swipes, AnEqualDiagonalGoesUpOrDown) {
    struct Case {
        Vec2 offset;
        MOVE_DIRECTION expected;
    };
    // Both axes have the same length in every case, so the vertical one has to win the tie; the
    // sign of y then chooses up or down and x plays no part.
    for (const Case c :
         {Case{{60, 60}, MOVE_DIRECTION::UP}, Case{{-60, -60}, MOVE_DIRECTION::DOWN},
          Case{{60, -60}, MOVE_DIRECTION::DOWN}, Case{{-60, 60}, MOVE_DIRECTION::UP}}) {
        // Playing the board again puts the sponge back in the middle, free to slide in all four
        // directions.
        play(kOpenBoard);
        const Vec2 from = screenOf(position(0));
        dragFrom(from, c.offset);
        EXPECT_TRUE(sponge(0).moving) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(sponge(0).currentMoveDir, c.expected) << c.offset.x << ", " << c.offset.y;
        // Ends the press, so that the next case begins with a new one.
        pointer(InputEventType::PointerUp, from);
    }
}

TEST_F(Swipes, APressFarFromEverySpongePicksNothingAndANearMissPicksTheNearest) {
    play(kOpenBoard);
    // The corner tile is one row and two columns away from the sponge in row 2, column 3, which is
    // too far to pick it.
    const Vec3 farTile = grid().getPositionAt(1, 1);
    dragFrom(screenOf(farTile), Vec2(0.0f, -200.0f));
    EXPECT_FALSE(swipe().currentDrawObjectController);
    EXPECT_FALSE(sponge(0).moving);
    pointer(InputEventType::PointerUp, screenOf(farTile));

    // A press 0.7 units off the sponge's centre still picks it.
    const Vec3 beside = position(0) + Vec3(0.7f, 0.0f, 0.0f);
    dragFrom(screenOf(beside), Vec2(0.0f, -200.0f));
    EXPECT_EQ(swipe().currentDrawObjectController, &sponge(0));
    EXPECT_EQ(sponge(0).currentMoveDir, MOVE_DIRECTION::DOWN);
    // A release forgets the sponge; the next press must pick again.
    pointer(InputEventType::PointerUp, screenOf(beside));
    EXPECT_FALSE(swipe().currentDrawObjectController);
}

namespace {
class Touches : public MainFinalFixture {
protected:
    // The touch feedback shows as an offset of the mesh node inside the sponge, so it can be
    // measured apart from the sponge's place on the board.
    Node& body(int k) { return *sponge(k).objectMesh; }
    // Steps `frames` frames and gives the body's largest offset from `rest` on each axis.
    Vec3 travel(int k, Vec3 rest, int frames = 20) {
        Vec3 most(0.0f);
        for (int i = 0; i < frames; ++i) {
            engine.step();
            const Vec3 offset = body(k).localPosition() - rest;
            // Each axis keeps its signed peak: offsets of 0.1, -0.2 and 0.15 leave -0.2, so a
            // caller can check the side as well as the size. The axes may peak in different
            // frames.
            for (int axis = 0; axis < 3; ++axis)
                if (std::abs(offset[axis]) > std::abs(most[axis])) most[axis] = offset[axis];
        }
        return most;
    }
    // Counts over all requests recorded so far, so callers take the difference between two calls.
    size_t lightTaps() {
        size_t taps = 0;
        for (const HapticRequest& request : Haptics::find()->requests())
            taps += request.kind == HapticFeedback::CONTEXT_CLICK;
        return taps;
    }
    // Several events in one frame.
    void inOneFrame(std::initializer_list<std::pair<InputEventType, Vec2>> events) {
        // The events are only queued here; the single step afterwards handles them together, in
        // the order given.
        for (const auto& [type, at] : events) {
            InputEvent event;
            event.type = type;
            event.position = at;
            engine.service<InputService>()->queue(event);
        }
        engine.step();
    }
};

// Two sponges side by side in a row of three: the left one is shut in on every side.
const std::string kTwoInARow =
    levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                  R"([{"xInd":1,"yInd":1,"colorCode":101},{"xInd":1,"yInd":2,"colorCode":101}])",
                  R"([{"drawCol":"PINK","colorCode":101}])", R"(,"disableAfterFirstMove":1)");
}  // namespace

TEST_F(Touches, AFlickReleasedInTheFrameOfItsFirstMovementSlides) {
    play(kOpenBoard);
    const Vec2 from = screenOf(position(0));
    pointer(InputEventType::PointerDown, from);
    inOneFrame({{InputEventType::PointerMove, from + Vec2(200.0f, 0.0f)},
                {InputEventType::PointerUp, from + Vec2(200.0f, 0.0f)}});
    EXPECT_TRUE(sponge(0).moving);
    EXPECT_EQ(sponge(0).currentMoveDir, MOVE_DIRECTION::RIGHT);
    ASSERT_TRUE(settle());
    // The index holds the column in x and the row in y: the sponge slid from column 3 to column 5,
    // the last tile before the border.
    EXPECT_EQ(grid().getIndexAtPos(position(0)), Vec2(5.0f, 2.0f));
}

TEST_F(Touches, AFlickWhoseFirstMovementPassesTheThresholdSlidesOnRelease) {
    play(kOpenBoard);
    const Vec2 from = screenOf(position(0));
    pointer(InputEventType::PointerDown, from);
    pointer(InputEventType::PointerMove, from + Vec2(0.0f, -200.0f));
    EXPECT_FALSE(sponge(0).moving) << "the first movement only marks the drag";
    // The release is still 200 pixels from the press, so it can start the slide that the single
    // movement did not.
    pointer(InputEventType::PointerUp, from + Vec2(0.0f, -200.0f));
    EXPECT_TRUE(sponge(0).moving);
    EXPECT_EQ(sponge(0).currentMoveDir, MOVE_DIRECTION::DOWN);
}

TEST_F(Touches, ATapLiftsTheSpongeAndSlidesNothing) {
    play(kOpenBoard);
    const Vec3 rest = body(0).localPosition();
    const Vec2 from = screenOf(position(0));
    pointer(InputEventType::PointerDown, from);
    pointer(InputEventType::PointerUp, from);
    const Vec3 went = travel(0, rest);
    // Half the height is enough, so the check does not depend on a frame landing on the very top
    // of the lift.
    EXPECT_GT(went.y, SpongeFeedback::kLiftHeight * 0.5f);
    EXPECT_FALSE(sponge(0).moving);
    // Compared exactly: within the 20 frames of travel the body must return to its rest position
    // without any drift.
    EXPECT_EQ(body(0).localPosition(), rest) << "back at rest";
}

TEST_F(Touches, ARefusedSwipeBumpsTowardItsSideOnceWithATap) {
    struct Case {
        const char* what;
        int sponge;
        Vec2 drag;
        int axis;    // of the body's local position
        float sign;  // toward the side swiped
    };
    // Axis 0 is x and axis 2 is z, since a swipe up the screen points along positive z on the
    // board.
    const Case cases[] = {
        {"into the border", 0, {-200.0f, 0.0f}, 0, -1.0f},
        {"into the neighbour", 0, {200.0f, 0.0f}, 0, 1.0f},
        {"up into the border", 1, {0.0f, 200.0f}, 2, 1.0f},
    };
    for (const Case& c : cases) {
        play(kTwoInARow);
        const Vec3 rest = body(c.sponge).localPosition();
        const size_t tapsBefore = lightTaps();
        dragFrom(screenOf(position(c.sponge)), c.drag);
        // The drag goes on after the refusal and is then released. Both events are past the
        // threshold too, yet neither may bump or tap again.
        pointer(InputEventType::PointerMove, screenOf(position(c.sponge)) + c.drag * 1.1f);
        pointer(InputEventType::PointerUp, screenOf(position(c.sponge)) + c.drag);
        const Vec3 went = travel(c.sponge, rest);
        EXPECT_FALSE(sponge(c.sponge).moving) << c.what;
        // The sign turns travel toward the swiped side positive: an offset of -0.3 on a swipe to
        // the left counts as 0.3, while a bump the wrong way fails.
        EXPECT_GT(went[c.axis] * c.sign, SpongeFeedback::kBumpDistance * 0.5f) << c.what;
        EXPECT_EQ(lightTaps() - tapsBefore, 1u) << c.what << ": once for the whole swipe";
    }
}

TEST_F(Touches, APressOnTheBorderBesideASpongePicksIt) {
    play(kTwoInARow);
    // Row 0, column 2 is the border block directly above the second sponge, which stands in row 1,
    // column 2.
    const Vec3 border = grid().getPositionAt(0, 2) + Vec3(0.0f, 1.0f, 0.0f);
    dragFrom(screenOf(border), Vec2(200.0f, 0.0f));
    EXPECT_EQ(swipe().currentDrawObjectController, &sponge(1));
    EXPECT_TRUE(sponge(1).moving);
}

TEST_F(Touches, AOneMoveSpongeShowsItsMarkUntilItMovesThenLooksSpentAndRefuses) {
    play(kTwoInARow);
    engine.step();  // the sponges, made as the level starts, start in the next frame
    const SpongeFeedback& oneMove = *sponge(1).getComponent<SpongeFeedback>();
    const SpongeFeedback& plain = *sponge(0).getComponent<SpongeFeedback>();
    EXPECT_TRUE(oneMove.oneMoveMark->activeSelf());
    EXPECT_FALSE(oneMove.spentMark->activeSelf());
    EXPECT_FALSE(plain.oneMoveMark->activeSelf());
    EXPECT_FALSE(plain.spentMark->activeSelf());
    swipeSponge(1, MOVE_DIRECTION::RIGHT);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(oneMove.oneMoveMark->activeSelf());
    EXPECT_TRUE(oneMove.spentMark->activeSelf());
    const size_t tapsBefore = lightTaps();
    // The tile to the left is free, because the sponge has just left it, so only its being spent
    // can refuse this swipe.
    swipeSponge(1, MOVE_DIRECTION::LEFT);
    EXPECT_FALSE(sponge(1).moving);
    EXPECT_EQ(lightTaps() - tapsBefore, 1u) << "the refusal's tap";
}
