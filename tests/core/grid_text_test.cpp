#include "core/grid_text.h"

#include <gtest/gtest.h>

TEST(GridText, EveryCellIsOneCharacterAndABlankAndTheLastTokenIsIgnored) {
    EXPECT_EQ(readGridText("1 0 2 \n3 1 1 \r"), (IntGrid{2, 3, {1, 0, 2, 3, 1, 1}}));
    // Without a blank after it the last cell of a row is the ignored last token.
    EXPECT_EQ(readGridText("1 0 2"), (IntGrid{1, 2, {1, 0}}));
}

TEST(GridText, ATrailingLineFeedGivesALastRowOfZeros) {
    EXPECT_EQ(readGridText("1 2 \n"), (IntGrid{2, 2, {1, 2, 0, 0}}));
}

TEST(GridText, ExtraOrBadTokensNeverOverrun) {
    EXPECT_EQ(readGridText("1 1 \n2 2 2 2 2 \nx 7 "), (IntGrid{3, 2, {1, 1, 2, 2, 0, 7}}));
    EXPECT_EQ(readGridText(""), (IntGrid{1, 0, {}}));
}
