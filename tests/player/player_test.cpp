// The finger beyond plain swipes: presses the HUD takes, free-draw following, connected sponges,
// the demonstration mode and the first-swipe event.
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "player/connected_blob.h"
#include "player/free_draw_move_object.h"
#include "scenes/main_final_fixture.h"

namespace {
// Rows 1 to 3 and columns 1 to 5 of tiles inside a border; sponges on (2, 1) and (1, 5).
const std::string kTwoSponges = levelDocument(
    R"([[1,1,1,1,1,1,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,1,1,1,1,1,1]])",
    R"([{"xInd":2,"yInd":1,"colorCode":101},{"xInd":1,"yInd":5,"colorCode":101}])");

using Finger = MainFinalFixture;
}  // namespace

// The button lies over sponge 0 on the screen, so the press lands on both. The drag goes right,
// where the sponge has four free tiles ahead, so a swipe that got past the button would set it
// sliding.
TEST_F(Finger, APressThatAHudButtonTakesStartsNoSwipe) {
    play(kTwoSponges);
    const Vec2 at = screenOf(position(0));
    Node& canvas = engine.activeScene().createNode("Canvas");
    canvas.addComponent<Canvas>();
    Node& button = canvas.createChild("Button");
    auto& rect = button.addComponent<RectTransform>();
    // Both anchors sit in one corner of the canvas, which makes anchoredPosition an offset from
    // that corner and lets the sponge's screen point be used as it is.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = at;
    rect.sizeDelta = {200, 200};
    button.addComponent<Image>();
    button.addComponent<Button>();
    engine.step();
    dragFrom(at, Vec2(200.0f, 0.0f));
    EXPECT_FALSE(swipe().currentDrawObjectController);
    EXPECT_FALSE(sponge(0).moving);
}

TEST_F(Finger, InFreeDrawModeThePickedSpongeFollowsTheFingerToFreeTilesOnly) {
    play(kTwoSponges);
    game().isInFreeDrawMode = true;
    const Vec2 from = screenOf(position(0));
    dragFrom(from, Vec2(0.0f, 5.0f));  // the first movement starts the following
    EXPECT_TRUE(swipe().isFollowingFinger);
    pointer(InputEventType::PointerMove, screenOf(grid().getPositionAt(1, 3)));
    engine.stepFrames(30);
    EXPECT_EQ(position(0), grid().getPositionAt(1, 3));
    // takenPositions stores the column first, so row 1, column 3 reads as (3, 1), while
    // getPositionAt and tile take the row first.
    EXPECT_EQ(grid().takenPositions[0], Vec2(3, 1));
    // The way from (2, 1) to (1, 3) crosses (1, 2), which a straight slide from the start could
    // not reach.
    EXPECT_EQ(tile(1, 2).currentColInd, 101);  // painted on the way, diagonally
    // The other sponge's cell is no target: the follower keeps heading for its last one.
    pointer(InputEventType::PointerMove, screenOf(position(1)));
    engine.stepFrames(30);
    EXPECT_EQ(position(0), grid().getPositionAt(1, 3));
}

TEST_F(Finger, AConnectedSpongeTakesTheSameDirection) {
    play(kTwoSponges);
    auto& blob = sponge(0).node().addComponent<ConnectedBlob>();
    // The list holds the swiped sponge as well as its partner. Only sponge 0 gets a direction
    // below, yet sponge 1 must also run down its own column, from row 1 to row 3.
    blob.connectedBlobs = {sponge(0), sponge(1)};
    sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(position(0), grid().getPositionAt(3, 1));
    EXPECT_EQ(position(1), grid().getPositionAt(3, 5));
}

TEST_F(Finger, TheDemonstrationSpongeSlidesLeftAndRightWithAPauseBetween) {
    play(kTwoSponges);
    sponge(1).moveLeftRight = true;
    engine.step();
    while (sponge(1).moving) engine.step();
    EXPECT_EQ(position(1), grid().getPositionAt(1, 1));
    // The pause is bracketed: still at rest after 0.9 s, sliding again by 1.1 s.
    engine.stepSeconds(0.9);
    EXPECT_FALSE(sponge(1).moving);
    engine.stepSeconds(0.2);
    EXPECT_TRUE(sponge(1).moving);
    while (sponge(1).moving) engine.step();
    EXPECT_EQ(position(1), grid().getPositionAt(1, 5));
}

TEST_F(Finger, EachSpongeRaisesTheFirstSwipeEventOnceAtItsFirstStep) {
    play(kTwoSponges);
    struct Counter : Component {
        int raised = 0;
    };
    auto& counter = engine.activeScene().createNode("Counter").addComponent<Counter>();
    GlobalRef::onFirstSwipe->addListener(counter, [&counter] { ++counter.raised; });
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    EXPECT_EQ(counter.raised, 0);  // not before the first movement step
    ASSERT_TRUE(settle());
    sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);
    sponge(1).setMoveDestination(MOVE_DIRECTION::LEFT, true);
    ASSERT_TRUE(settle());
    // Three slides raise it twice: sponge 0 counts for its first slide but not for its second, and
    // sponge 1 counts once of its own.
    EXPECT_EQ(counter.raised, 2);
}
