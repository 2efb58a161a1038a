// What counts as the same puzzle: turned, mirrored, recoloured or one cell away.
#include "pack/level_likeness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// A 4 x 5 level: two colours, a stamp, an edge wall, a block and a one-move sponge.
LevelDocument base() {
    LevelDocument level;
    level.grid = {4, 5, {101, 101, 101, 1,   1,    //
                         102, 2,   101, 1,   1,    //
                         102, 1,   101, 102, 102,  //
                         102, 102, 102, 102, 1}};
    level.sponges = {{0, 0, 101, 0}, {3, 0, 102, noPattern}};
    level.goalPatterns = {{0, 1, 0}};
    level.walls = {{2, 3, 2}};
    level.disableAfterFirstMove = 1;
    return level;
}

// The level turned a quarter (row r, column c goes to row c, column rows - 1 - r), its colours
// swapped.
LevelDocument turnedAndRecoloured(const LevelDocument& level) {
    LevelDocument turned = level;
    const int rows = level.grid.rows, cols = level.grid.cols;
    turned.grid = IntGrid::filled(cols, rows, 0);
    auto swap = [](int code) { return code == 101 ? 102 : code == 102 ? 101 : code; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) turned.grid.at(c, rows - 1 - r) = swap(level.grid.at(r, c));
    for (SpongeData& s : turned.sponges)
        s = {s.col, rows - 1 - s.row, swap(s.colorCode), s.patternCode};
    for (GoalPatternData& p : turned.goalPatterns) p = {p.col, rows - 1 - p.row, p.patternCode};
    // The right edge of (2, 3) parts it from (2, 4): turned, (3, 1) from (4, 1), a near edge.
    turned.walls = {{3, 1, 3}};
    return turned;
}

TEST(LevelLikeness, SeesThroughTurnsAndNamesButNotTwoChanges) {
    struct Case {
        const char* name;
        std::function<void(LevelDocument&)> change;
        bool nearCopy;
    };
    const Case cases[] = {
        {"the same", [](LevelDocument&) {}, true},
        {"turned and recoloured", [](LevelDocument& l) { l = turnedAndRecoloured(l); }, true},
        {"one tile recoloured", [](LevelDocument& l) { l.grid.at(0, 2) = 102; }, true},
        {"a sponge moved", [](LevelDocument& l) { l.sponges[0].col = 1; }, true},
        {"an edge wall gone", [](LevelDocument& l) { l.walls.clear(); }, true},
        {"a stamp gone", [](LevelDocument& l) { l.goalPatterns.clear(); }, true},
        {"two tiles recoloured",
         [](LevelDocument& l) {
             l.grid.at(0, 2) = 102;
             l.grid.at(2, 2) = 102;
         },
         false},
        {"a sponge moved and a wall gone",
         [](LevelDocument& l) {
             l.sponges[0].col = 1;
             l.walls.clear();
         },
         false},
        {"another sponge slides once",
         [](LevelDocument& l) {
             l.disableAfterFirstMove = 0;
             l.grid.at(0, 2) = 102;
         },
         false},
        {"a sponge more",
         [](LevelDocument& l) {
             l.sponges.push_back({2, 0, 102, noPattern});
         },
         false},
    };
    for (const Case& c : cases) {
        LevelDocument changed = base();
        c.change(changed);
        EXPECT_EQ(nearCopies(base(), changed), c.nearCopy) << c.name;
        EXPECT_EQ(nearCopies(changed, base()), c.nearCopy) << c.name << ", the other way";
    }
}

TEST(LevelLikeness, TellsTheTutorialRingAndSingleStrokes) {
    LevelDocument ring;
    ring.grid = {4, 4, {101, 101, 101, 101, 101, 1, 1, 101, 101, 1, 1, 101, 101, 101, 101, 101}};
    ring.sponges = {{0, 0, 101, noPattern}};
    EXPECT_TRUE(isEdgeRing(ring));
    EXPECT_TRUE(isSingleStroke(ring));
    LevelDocument open = ring;
    open.grid.at(1, 3) = 1;
    EXPECT_FALSE(isEdgeRing(open));
    EXPECT_FALSE(isEdgeRing(base()));
    EXPECT_FALSE(isSingleStroke(base()));
}
}  // namespace
