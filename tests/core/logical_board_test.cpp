#include "core/logical_board.h"

#include <gtest/gtest.h>

#include <string>

namespace {
LevelDocument documentOf(const std::string& text) {
    const LevelReadResult read = readLevelDocument(text);
    EXPECT_TRUE(read.usable()) << (read.errors.empty() ? "" : read.errors[0].what);
    return read.document;
}

// The row of codes 1, 101, 101, 3, 101, 1 with a sponge of colour 102 on the second cell.
const std::string rowLevel = R"({"gridData":[[1,101,101,3,101,1]],
  "drawObjData":[{"xInd":0,"yInd":1,"colorCode":102}],
  "colorData":[{"drawCol":"RED"},{"drawCol":"BLUE_LIGHT"}]})";
}  // namespace

TEST(LogicalBoard, SlideCrossesUnpaintableFloorAndStopsBeforeBorder) {
    LogicalBoard board(documentOf(rowLevel));
    ASSERT_TRUE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
    EXPECT_EQ(board.spongeCells()[0], (GridCell{0, 4}));
    for (int tile = 0; tile < 3; ++tile) EXPECT_EQ(board.tilePaint(tile).colorCode, 102);
    EXPECT_FALSE(board.applySwipe(0, MOVE_DIRECTION::RIGHT));
}
