// The flight of a solved level onto the notebook page, played in MainFinal at the engine's fixed
// frame time: the lift, the landing of every tile on its own cell, the end camera, the cap, and
// reduced motion.
#include "endlevel/end_game_level_move_controller.h"
#include "endlevel/notebook_controller.h"
#include "platform/haptics/haptics.h"
#include "platform/render/animation.h"
#include "platform/render/particle_system.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
// Eight tiles in a row, solved by one slide to the right.
const std::string kEightTiles = levelDocument(
    R"([[1,1,1,1,1,1,1,1,1,1],[1,101,101,101,101,101,101,101,101,1],[1,1,1,1,1,1,1,1,1,1]])",
    R"([{"xInd":1,"yInd":1,"colorCode":101}])");

// Gives the tests short ways to reach the flight and to count its effects. They win a level, then
// step the engine frame by frame until a camera, the level's parent node or the number of landed
// tiles changes.
class LevelToNotebook : public MainFinalFixture {
protected:
    EndGameLevelMoveController& flight() { return *GlobalRef::endGameLevelMoveControllerScript; }
    Node& levelParent() { return *flight().endGameLevelParent; }
    // Each flag adds 0 or 1, so the sum is the number of tiles whose landing is done.
    int landed() {
        int count = 0;
        for (const Ref<PathBlock>& block : game().pathBlocks) count += block->isNoteBookFlashDone;
        return count;
    }
    // Counts over the whole list of requests, including those made before the flight, so tests
    // take a count first and compare the difference.
    int lightTaps() {
        int count = 0;
        for (const HapticRequest& request : Haptics::find()->requests())
            count += request.kind == HapticFeedback::CONTEXT_CLICK;
        return count;
    }
    // Once the sponge has settled, one more frame runs before the win is checked. An ASSERT that
    // fails in here leaves only this helper, and the calling test goes on.
    void playAndWin(const std::string& document = kEightTiles) {
        play(document);
        sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
        ASSERT_TRUE(settle());
        engine.step();
        ASSERT_TRUE(game().gameOver);
    }
};
}  // namespace

TEST_F(LevelToNotebook, TheLiftReachesItsHeightAtTheCurvesEnd) {
    playAndWin();
    const float floorHeight = levelParent().position().y;
    float highest = floorHeight;
    ASSERT_TRUE(stepUntil([&] {
        highest = std::max(highest, levelParent().position().y);
        return flight().finalMomentCam->activeSelf();
    }));
    EXPECT_NEAR(levelParent().position().y - floorHeight, EndGameLevelMoveController::kLiftHeight,
                1e-4f)
        << "the final-moment camera comes once the lift is done";
    // The highest point seen on the way equals the final height, so the lift never overshoots.
    EXPECT_NEAR(highest, levelParent().position().y, 1e-5f);
}

TEST_F(LevelToNotebook, EveryPaintedTileLandsOnceOnItsOwnCellWithAFlashABurstAndATap) {
    playAndWin();
    const int tapsBefore = lightTaps();
    // One counter per tile. A flash is counted only in a frame where its animation plays at time
    // 0, so one that lasts many frames still counts once.
    std::vector<int> flashes(game().pathBlocks.size(), 0);
    const auto countFlashes = [&] {
        for (size_t i = 0; i < flashes.size(); ++i) {
            const PathBlock& block = *game().pathBlocks[i];
            flashes[i] += block.notebookTileFlashAnimation->isPlaying() &&
                          block.notebookTileFlashAnimation->time() == 0.0f;
        }
    };
    ASSERT_TRUE(stepUntil([&] {
        // Counting comes before the check, so flashes that start in the frame of the eighth
        // landing are included.
        countFlashes();
        return landed() == 8;
    }));
    EXPECT_EQ(lightTaps() - tapsBefore, 8) << "one light tap per tile";
    float lastX = -1e9f;
    for (size_t col = 1; col <= 8; ++col) {
        PathBlock& block = tile(1, static_cast<int>(col));
        Node& cell = *block.targetNotebookTileTransform;
        EXPECT_EQ(block.node().parent(), &cell) << "column " << col;
        // A landed tile rests off its cell along the cell's forward direction, not on the cell's
        // own position.
        EXPECT_LE(glm::distance(block.node().position(), cell.position() + cell.forward()), 0.05f);
        EXPECT_GT(cell.localPosition().x, lastX) << "the miniature keeps the columns' order";
        lastX = cell.localPosition().x;
        EXPECT_TRUE(block.noteBookParticle->isPlaying()) << "column " << col;
    }
    // The extra frames would reveal a second flash or tap from a tile that has already landed.
    for (int frame = 0; frame < 30; ++frame) {
        engine.step();
        countFlashes();
    }
    EXPECT_EQ(lightTaps() - tapsBefore, 8) << "a landed tile does not tap again";
    for (size_t i = 0; i < flashes.size(); ++i) EXPECT_EQ(flashes[i], 1) << "tile " << i;
}

TEST_F(LevelToNotebook, TheEndCameraTakesOverOnceMoreThanAQuarterHaveLanded) {
    playAndWin();
    // Holds the count from the last frame in which the camera was still off. A quarter of 8 is 2,
    // and more than that is needed, so the count is at most 2 before the switch and at least 3
    // after it.
    int before = 0;
    ASSERT_TRUE(stepUntil([&] {
        if (flight().endGameCam->activeSelf()) return true;
        before = landed();
        return false;
    }));
    EXPECT_LE(before, 2) << "with 8 tiles, not at the second";
    EXPECT_GE(landed(), 3);
}

TEST_F(LevelToNotebook, TheCapEndsTheFlightWithATileHeldBack) {
    // playAndWin is not used here, because the target has to be replaced between loading the level
    // and winning it.
    play(kEightTiles);
    Node& faraway = engine.activeScene().createNode("FarAway");
    faraway.setPosition({1000.0f, 0.0f, 0.0f});
    PathBlock& heldBack = tile(1, 4);
    // A target 1000 units away keeps this tile from landing before the cap, while the other seven
    // land as usual.
    heldBack.targetNotebookTileTransform = faraway;
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(stepUntil([&] { return flight().finalMomentCam->activeSelf(); }));
    const double flightStart = engine.clock().time;
    ASSERT_TRUE(stepUntil([&] { return !levelParent().activeSelf(); }));
    const double took = engine.clock().time - flightStart;
    EXPECT_GE(took, EndGameLevelMoveController::kFlightCap);
    // The upper bound allows for the scaling after the cap and a little slack, as time advances in
    // whole frames.
    EXPECT_LE(took, EndGameLevelMoveController::kFlightCap +
                        EndGameLevelMoveController::kScaleTime + 0.05);
    EXPECT_FALSE(heldBack.isNoteBookFlashDone);
    EXPECT_EQ(landed(), 7);
    // Kept only to compare addresses and never dereferenced, since the scene it points to may be
    // gone after the change.
    const Scene* won = &engine.activeScene();
    ASSERT_TRUE(stepUntil([&] { return &engine.activeScene() != won; }, 2.0))
        << "the end routine goes on to the next level";
}

TEST_F(LevelToNotebook, ALevelWithNothingPaintedEndsAtOnce) {
    play(levelDocument(R"([[1,1,1,1],[1,3,3,1],[1,1,1,1]])",
                       R"([{"xInd":1,"yInd":1,"colorCode":101}])"));
    ASSERT_TRUE(game().gameOver) << "no tiles: solved on the first frame";
    ASSERT_TRUE(stepUntil([&] { return !levelParent().activeSelf(); }, 0.25));
    EXPECT_FALSE(flight().finalMomentCam->activeSelf());
}

TEST_F(LevelToNotebook, ReducedMotionPutsTheTilesOnThePageWithNoFlash) {
    Settings::setInt(Keys::reduceMotion, 1);
    playAndWin();
    const int tapsBefore = lightTaps();
    bool flashed = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Looked at in every frame until the level is hidden, so even a short flash would be
            // noticed.
            for (const Ref<PathBlock>& block : game().pathBlocks)
                flashed = flashed || block->notebookTileFlashAnimation->isPlaying();
            return !levelParent().activeSelf();
        },
        1.0));
    EXPECT_FALSE(flashed);
    EXPECT_EQ(landed(), 8);
    for (const Ref<PathBlock>& block : game().pathBlocks) {
        const Node& cell = *block->targetNotebookTileTransform;
        // Much tighter than the 0.05 allowed after a full flight.
        EXPECT_LE(glm::distance(block->node().position(), cell.position() + cell.forward()), 1e-4f);
    }
    // One tap stands for the whole page instead of one per tile.
    EXPECT_EQ(lightTaps() - tapsBefore, 1);
    EXPECT_FALSE(flight().finalMomentCam->activeSelf());
}
