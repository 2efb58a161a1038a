/*
 * Checks that a text of sponge:DIRECTION entries becomes a list of moves and back, with any blanks
 * between entries on reading and one space on writing.
 */
#include "core/move_list.h"

#include <gtest/gtest.h>

TEST(MoveList, ReadsAndWritesSpongeAndDirection) {
    const MoveListRead read = readMoveList("  0:UP\t1:RIGHT\n0:LEFT 1:DOWN ", 2);
    ASSERT_EQ(read.error, "");
    const std::vector<SpongeMove> expected{{0, MOVE_DIRECTION::UP},
                                           {1, MOVE_DIRECTION::RIGHT},
                                           {0, MOVE_DIRECTION::LEFT},
                                           {1, MOVE_DIRECTION::DOWN}};
    EXPECT_EQ(read.moves, expected);
    EXPECT_EQ(writeMoveList(expected), "0:UP 1:RIGHT 0:LEFT 1:DOWN");
    EXPECT_TRUE(readMoveList("", 0).moves.empty());
}

TEST(MoveList, RefusesWhatNamesNoSpongeOrDirection) {
    // With 2 sponges the valid numbers are 0 and 1, so 2:UP is refused. The last text starts with
    // a good move, yet its bad second entry empties the whole list.
    for (const char* text : {"2:UP", "-1:UP", "0:up", "0UP", "x:UP", "0:", ":UP", "0:UP 1"}) {
        const MoveListRead read = readMoveList(text, 2);
        EXPECT_NE(read.error, "") << text;
        EXPECT_TRUE(read.moves.empty()) << text;
    }
}
