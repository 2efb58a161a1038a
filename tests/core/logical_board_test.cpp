// The logical board: the slide rule (cells, sponges, edge walls), painting, the one-move sponge,
// and the two tests of a finished picture.
#include "core/logical_board.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
// The entries carry no codes. The tests refer to the two colours as 101 and 102 and to the pattern
// as 0, following their positions.
const std::string twoColors = R"("colorData":[{"drawCol":"RED"},{"drawCol":"BLUE_LIGHT"}],)"
                              R"("patternsENUMSData":[{"drawPattern":"STAR"}])";

// Wraps the given members in braces and adds the colours and the pattern. The members must be
// non-empty and must not end in a comma, since one is added here. A document the reader refuses
// fails the test with its first error, but the test runs on.
LevelDocument documentOf(const std::string& members) {
    const LevelReadResult read = readLevelDocument("{" + members + "," + twoColors + "}");
    EXPECT_TRUE(read.usable()) << (read.errors.empty() ? "" : read.errors[0].what);
    return read.document;
}

// xInd takes the row and yInd the column. A patternCode of -1 stands for no pattern, matching the
// -1 in the expected paints.
std::string sponge(int row, int col, int colorCode, int patternCode = -1) {
    return R"({"xInd":)" + std::to_string(row) + R"(,"yInd":)" + std::to_string(col) +
           R"(,"colorCode":)" + std::to_string(colorCode) + R"(,"patternCode":)" +
           std::to_string(patternCode) + "}";
}

// Row and column are in the same order as for a sponge; the code selects the edge of that cell on
// which the wall stands.
std::string wall(int row, int col, int code) {
    return R"({"xInd":)" + std::to_string(row) + R"(,"yInd":)" + std::to_string(col) +
           R"(,"wallCode":)" + std::to_string(code) + "}";
}
}  // namespace

TEST(LogicalBoard, CellCodesThatStopASlideAndCodesThatAreCrossed) {
    struct Case {
        int code;
        int stopCol;
    };
    // The code under test sits between two tiles, with the sponge to its left. A stop at column 0
    // means that the code blocks, as 1 and 2 do, and column 2 means that it is crossed, which also
    // holds for 100 and -7.
    for (const Case& c :
         {Case{0, 2}, Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{4, 2}, Case{100, 2}, Case{-7, 2}}) {
        LogicalBoard board(documentOf(R"("gridData":[[101,)" + std::to_string(c.code) +
                                      R"(,101]],"drawObjData":[)" + sponge(0, 0, 101) + "]"));
        // applySwipe returns true just when the sponge changes its cell, so a blocked slide must
        // give false.
        EXPECT_EQ(board.applySwipe(0, MOVE_DIRECTION::RIGHT), c.stopCol != 0) << c.code;
        EXPECT_EQ(board.spongeCells()[0], (GridCell{0, c.stopCol})) << c.code;
    }
}

TEST(LogicalBoard, ARowOfTilesAndUnpaintableFloorIsPaintedUpToTheBorder) {
    LogicalBoard board(documentOf(R"("gridData":[[1,101,101,3,101,1]],"drawObjData":[)" +
                                  sponge(0, 1, 102) + "]"));
    // Only the three 101 cells are tiles. They are numbered from left to right, so tiles 0, 1 and
    // 2 lie in columns 1, 2 and 4; the 3 in column 3 is crossed but takes no paint.
    ASSERT_EQ(board.tiles().size(), 3u);
    EXPECT_EQ(board.tilePaint(0), (Paint{102, -1}));  // painted where it stands at the start
    // A default Paint means that the tile is still unpainted.
    EXPECT_EQ(board.tilePaint(1), Paint{});
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
    EXPECT_EQ(board.spongeCells()[0], (GridCell{0, 4}));
    for (int tile = 0; tile < 3; ++tile) EXPECT_EQ(board.tilePaint(tile), (Paint{102, -1}));
    // The sponge now stands against the border in column 5, so the same swipe moves nothing.
    EXPECT_FALSE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
}

TEST(LogicalBoard, ASpongeAheadStopsTheSlideOnTheCellBeforeIt) {
    LogicalBoard board(documentOf(R"("gridData":[[101,101,101,101,101]],"drawObjData":[)" +
                                  sponge(0, 0, 101) + "," + sponge(0, 3, 102) + "]"));
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
    EXPECT_EQ(board.spongeCells()[0], (GridCell{0, 2}));
    EXPECT_FALSE(board.applySwipe(1, MOVE_DIRECTION::LEFT));  // now directly ahead
    // Away from the other sponge the way is free, so this one slides from column 3 to 4 and paints
    // that tile in its own colour.
    ASSERT_TRUE(board.applySwipe(1, MOVE_DIRECTION::RIGHT));
    EXPECT_EQ(board.tilePaint(board.tileAt({0, 4})).colorCode, 102);
}

// Only a sponge on the slide's own line and ahead of it stops the slide, the nearest one first,
// whatever the document's order of sponges.
TEST(LogicalBoard, TheNearestSpongeAheadOnTheLineStopsTheSlide) {
    struct Case {
        GridCell start;
        MOVE_DIRECTION direction;
        std::vector<GridCell> others;
        GridCell stop;
    };
    using D = MOVE_DIRECTION;
    // Each case gives the start, the direction, the other sponges and the expected stop. In the
    // first, the sponges in columns 5 and 3 are listed with the farther one first; the slide must
    // still stop at column 2, before the nearer one.
    const Case cases[] = {
        {{1, 0}, D::RIGHT, {{1, 5}, {1, 3}}, {1, 2}}, {{1, 5}, D::LEFT, {{1, 0}, {1, 2}}, {1, 3}},
        {{1, 2}, D::RIGHT, {{1, 0}}, {1, 5}},          // behind
        {{1, 0}, D::RIGHT, {{0, 3}, {2, 4}}, {1, 5}},  // beside the line
        {{0, 1}, D::DOWN, {{2, 1}}, {1, 1}},          {{2, 1}, D::UP, {{0, 1}, {1, 4}}, {1, 1}},
        {{2, 1}, D::UP, {{2, 0}, {0, 0}}, {0, 1}},  // in another column
    };
    for (const Case& c : cases) {
        // The sponge under test is written first, which makes it index 0 whatever others follow.
        std::string sponges = sponge(c.start.row, c.start.col, 101);
        for (const GridCell& other : c.others) sponges += "," + sponge(other.row, other.col, 101);
        LogicalBoard board(documentOf(R"("gridData":[[101,101,101,101,101,101],)"
                                      R"([101,101,101,101,101,101],[101,101,101,101,101,101]],)"
                                      R"("drawObjData":[)" +
                                      sponges + "]"));
        board.applySwipe(0, c.direction);
        EXPECT_EQ(board.spongeCells()[0], c.stop)
            << "from " << c.start.row << "," << c.start.col << " " << directionName(c.direction);
    }
}

TEST(LogicalBoard, EdgeWallsAcrossThePathStopTheSlide) {
    struct Case {
        std::string grid;
        GridCell start;
        MOVE_DIRECTION direction;
        std::string walls;
        GridCell stop;
    };
    // Four open cells in a line: with no wall in the way, a slide from one end reaches the other,
    // index 3 or 0.
    const std::string row = R"([[101,101,101,101]])";
    const std::string column = R"([[101],[101],[101],[101]])";
    using D = MOVE_DIRECTION;
    // The cases show code 1 as the upper edge of a cell, 2 as the right, 3 as the lower and 4 as
    // the left. The border between two cells can be named from either side: going right, code 2 on
    // column 1 and code 4 on column 2 both stop the sponge at column 1. Codes 0 and 7 stop
    // nothing.
    const Case cases[] = {
        {row, {0, 0}, D::RIGHT, wall(0, 1, 2), {0, 1}},  // on the current cell's edge
        {row, {0, 0}, D::RIGHT, wall(0, 2, 4), {0, 1}},  // on the next cell's facing edge
        {row, {0, 0}, D::RIGHT, wall(0, 0, 2), {0, 0}},
        {row, {0, 0}, D::RIGHT, wall(0, 1, 4), {0, 0}},
        {row, {0, 3}, D::LEFT, wall(0, 2, 4), {0, 2}},
        {row, {0, 3}, D::LEFT, wall(0, 1, 2), {0, 2}},
        {row, {0, 0}, D::RIGHT, wall(0, 1, 1) + "," + wall(0, 1, 3), {0, 3}},  // along the path
        {row, {0, 0}, D::RIGHT, wall(0, 1, 0) + "," + wall(0, 2, 7), {0, 3}},  // on cell centres
        {row, {0, 0}, D::RIGHT, wall(0, 4, 4), {0, 3}},                        // off the grid
        {column, {0, 0}, D::DOWN, wall(1, 0, 3), {1, 0}},
        {column, {0, 0}, D::DOWN, wall(2, 0, 1), {1, 0}},
        {column, {3, 0}, D::UP, wall(2, 0, 1), {2, 0}},
        {column, {3, 0}, D::UP, wall(1, 0, 3), {2, 0}},
    };
    for (const Case& c : cases) {
        LogicalBoard board(documentOf(R"("gridData":)" + c.grid + R"(,"drawObjData":[)" +
                                      sponge(c.start.row, c.start.col, 101) + R"(],"wallData":[)" +
                                      c.walls + "]"));
        // The result is not checked, because some cases block the sponge at its start and others
        // let it move; the final cell tells both apart.
        board.applySwipe(0, c.direction);
        EXPECT_EQ(board.spongeCells()[0], c.stop)
            << c.walls << " from " << c.start.row << "," << c.start.col << " "
            << directionName(c.direction);
    }
}

TEST(LogicalBoard, TheLastPainterWinsColourAndPattern) {
    LogicalBoard board(documentOf(R"("gridData":[[101,101,101],[1,101,1]],"drawObjData":[)" +
                                  sponge(0, 0, 101) + "," + sponge(1, 1, 102, 0) + "]"));
    // Both sponges cross this tile, the first along the row and the second from the cell below.
    const int middle = board.tileAt({0, 1});
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
    EXPECT_EQ(board.tilePaint(middle), (Paint{101, -1}));
    ASSERT_TRUE(board.applySwipe(1, MOVE_DIRECTION::UP));
    EXPECT_EQ(board.tilePaint(middle), (Paint{102, 0}));
    // The second sponge has to leave the middle tile first, or it would stop the first one on its
    // way back from column 2.
    ASSERT_TRUE(board.applySwipe(1, MOVE_DIRECTION::DOWN));
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::LEFT));
    // The plain sponge replaces the pattern as well as the colour, so no stamp of the earlier
    // painter remains.
    EXPECT_EQ(board.tilePaint(middle), (Paint{101, -1}));
}

TEST(LogicalBoard, TheOneMoveSpongeAcceptsOnlyItsFirstSlideThatMoves) {
    LogicalBoard board(documentOf(R"("gridData":[[101,101,101]],"disableAfterFirstMove":1,)"
                                  R"("drawObjData":[)" +
                                  sponge(0, 0, 101) + "," + sponge(0, 1, 101) + "]"));
    // The value of disableAfterFirstMove is a sponge index, not a flag: 1 names the second sponge.
    EXPECT_EQ(board.oneMoveSponge(), 1);
    EXPECT_FALSE(board.applySwipe(1, MOVE_DIRECTION::LEFT));  // blocked: not its first move
    EXPECT_FALSE(board.oneMoveSpent());
    ASSERT_TRUE(board.applySwipe(1, MOVE_DIRECTION::RIGHT));
    EXPECT_TRUE(board.oneMoveSpent());
    // Column 1 is free again, so nothing but the spent move can refuse this slide.
    EXPECT_FALSE(board.applySwipe(1, MOVE_DIRECTION::LEFT));
    EXPECT_EQ(board.spongeCells()[1], (GridCell{0, 2}));
    // It moves one cell, from column 0 to 1, as the spent sponge still stands in column 2 and
    // blocks like any other.
    EXPECT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));  // the other sponge moves freely
}

TEST(LogicalBoard, SolvedNeedsGoalColourAndGoalPatternOnEveryTile) {
    // The border in column 2 splits the row: two tiles with goal colour 101 on the left, and on
    // the right one tile that needs colour 102 with pattern 0.
    const std::string grid = R"("gridData":[[101,101,1,102]],"patternsData":[)"
                             R"({"xInd":0,"yInd":3,"patternCode":0}],"drawObjData":[)";
    LogicalBoard board(documentOf(grid + sponge(0, 0, 101) + "," + sponge(0, 3, 102, 0) + "]"));
    EXPECT_FALSE(board.isSolved());
    // Both sponges have painted the tiles they start on, which leaves only column 1 wrong.
    EXPECT_EQ(board.wrongTileCount(), 1);
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
    EXPECT_TRUE(board.isSolved());

    // The right colour without the goal pattern is no solution; the colour test still passes
    // once the slides have marked every tile.
    LogicalBoard noStamp(documentOf(grid + sponge(0, 1, 101) + "," + sponge(0, 3, 102) + "]"));
    // The sponge goes from column 1 to 0, and both its starting cell and its final cell are
    // marked.
    noStamp.applySwipe(0, MOVE_DIRECTION::LEFT);
    noStamp.applySwipe(1, MOVE_DIRECTION::RIGHT);  // blocked, but its own cell is marked
    EXPECT_TRUE(noStamp.isColoredCorrectly());
    EXPECT_FALSE(noStamp.isSolved());
}

TEST(LogicalBoard, TheColourTestCountsOnlyCellsThatSlidesMarked) {
    LogicalBoard board(
        documentOf(R"("gridData":[[101,101]],"drawObjData":[)" + sponge(0, 0, 101) + "]"));
    // Tile paint and slide marks are kept apart. The tile in column 0 already has its paint here,
    // but the colour test needs marks, and only a swipe sets them.
    EXPECT_FALSE(board.isColoredCorrectly());  // standing on a tile paints it, marks nothing
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
    EXPECT_TRUE(board.isSolved());
    EXPECT_TRUE(board.isColoredCorrectly());

    // Built directly rather than through documentOf, as it needs neither sponges nor colours. With
    // no tiles at all, both tests have nothing to find wrong and pass.
    LevelDocument bordersOnly;
    bordersOnly.grid = IntGrid::filled(2, 2, CellCode::border);
    LogicalBoard borders(bordersOnly);
    EXPECT_TRUE(borders.isColoredCorrectly());
    EXPECT_TRUE(borders.isSolved());
}

TEST(LogicalBoard, ACopyIsIndependentOfItsOriginal) {
    const LogicalBoard original(
        documentOf(R"("gridData":[[101,101,101]],"drawObjData":[)" + sponge(0, 0, 101) + "]"));
    LogicalBoard copy = original;
    ASSERT_TRUE(copy.applySwipe(0, MOVE_DIRECTION::RIGHT));
    // The copy's sponge has slid to column 2 and painted tile 2; the original must show neither
    // the new cell nor the paint.
    EXPECT_EQ(original.spongeCells()[0], (GridCell{0, 0}));
    EXPECT_EQ(original.tilePaint(2), Paint{});
    EXPECT_EQ(copy.tilePaint(2).colorCode, 101);
}

// The reader refuses such documents, but the board takes whatever it is given.
TEST(LogicalBoard, ASpongeOffTheGridEntersOnlyFromTheCellBesideTheEdge) {
    LevelDocument document = documentOf(R"("gridData":[[101,101]],"drawObjData":[)" +
                                        sponge(0, 0, 101) + "," + sponge(0, 1, 101) + "]");
    // The positions are changed after reading, so the board gets cells outside its single row of
    // two tiles: sponge 0 just left of column 0, sponge 1 two rows below row 0.
    document.sponges[0].col = -1;
    document.sponges[1].row = 2;
    LogicalBoard board(document);
    EXPECT_FALSE(board.applySwipe(1, MOVE_DIRECTION::UP));  // row 1 is off the grid too
    // The first step leads from column -1 into the grid, and the slide goes on to column 1, which
    // sponge 1 no longer occupies. Both tiles are painted on the way, so the level is solved.
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
    EXPECT_EQ(board.spongeCells()[0], (GridCell{0, 1}));
    EXPECT_TRUE(board.isSolved());
}

TEST(LogicalBoard, UnknownSpongesDoNothing) {
    LogicalBoard board(
        documentOf(R"("gridData":[[101,101]],"drawObjData":[)" + sponge(0, 0, 101) + "]"));
    // With one sponge, index 1 is one past the end, and -1 lies before the start. Both must be
    // refused before the index is used.
    EXPECT_FALSE(board.applySwipe(1, MOVE_DIRECTION::RIGHT));
    EXPECT_FALSE(board.applySwipe(-1, MOVE_DIRECTION::RIGHT));
}

// Cells at the ends of the int range stay where they are in every direction, with no overflow
// on the way (the sanitizer build checks that).
TEST(LogicalBoard, SpongesAtTheEndsOfTheIntRangeNeverMove) {
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    // These cells lie at the limits where stepping or measuring a distance can overflow. One step
    // down from the highest row does not fit an int, and neither does 0 - lowest, the distance
    // from sponge 0 to a sponge at the lowest column of its own row.
    const GridCell farCells[] = {{highest, 0}, {lowest, 0},       {0, highest},
                                 {0, lowest},  {highest, lowest}, {lowest, highest}};
    for (const GridCell far : farCells) {
        LevelDocument document = documentOf(R"("gridData":[[101,101]],"drawObjData":[)" +
                                            sponge(0, 0, 101) + "," + sponge(0, 1, 101) + "]");
        document.sponges[1].row = far.row;
        document.sponges[1].col = far.col;
        LogicalBoard board(document);
        for (MOVE_DIRECTION direction : allMoveDirections) {
            EXPECT_FALSE(board.applySwipe(1, direction)) << far.row << ", " << far.col;
            // Sponge 0 may slide here, and does when it has room. The swipe runs first in the
            // condition, and the check fails only if the sponge moved and ended on the far cell.
            EXPECT_FALSE(board.applySwipe(0, direction) && board.spongeCells()[0] == far);
        }
        EXPECT_EQ(board.spongeCells()[1], far);
    }
}

// A state met in play, put back: the board then plays on from it as if its swipes had been made.
TEST(LogicalBoard, AStateSetFromPlayGoesOnAsThePlayedBoardWould) {
    // Index 0 makes the only sponge the one-move sponge, so the state to restore includes whether
    // its move is spent.
    const LevelDocument document =
        documentOf(R"("gridData":[[101,101,101]],"disableAfterFirstMove":0,"drawObjData":[)" +
                   sponge(0, 0, 101) + "]");
    LogicalBoard played(document);
    ASSERT_TRUE(played.applySwipe(0, MOVE_DIRECTION::RIGHT));
    LogicalBoard restored(document);
    const std::vector<GridCell> cells = {{0, 2}};
    const std::vector<Paint> paints = {played.tilePaint(0), played.tilePaint(1),
                                       played.tilePaint(2)};
    // The state is one cell for each sponge, one paint for each tile in tile order, and whether
    // the one move is spent.
    ASSERT_TRUE(restored.setState(cells, paints, true));
    EXPECT_EQ(restored.isSolved(), played.isSolved());
    // No swipe was made on this board, so the restored paints must also count as slide marks for
    // the colour test.
    EXPECT_TRUE(restored.isColoredCorrectly());
    EXPECT_FALSE(restored.applySwipe(0, MOVE_DIRECTION::LEFT)) << "the one move is spent";

    // A paint no sponge carries is no paint; counts that do not match change nothing.
    ASSERT_TRUE(restored.setState(cells, std::vector<Paint>{{999, -1}, {}, {101, -1}}, false));
    EXPECT_EQ(restored.wrongTileCount(), 2);
    EXPECT_EQ(restored.tilePaint(0), Paint{});
    // Two paints for three tiles: the call returns false, and the count of two wrong tiles below
    // shows the earlier state still in place.
    EXPECT_FALSE(restored.setState(cells, std::vector<Paint>(2), false));
    EXPECT_EQ(restored.wrongTileCount(), 2);
    // The last accepted state set the move as unspent, so the sponge may slide from column 2 back
    // to 0. That paints all three tiles with 101 and solves the level.
    EXPECT_TRUE(restored.applySwipe(0, MOVE_DIRECTION::LEFT));
    EXPECT_TRUE(restored.isSolved());
}
