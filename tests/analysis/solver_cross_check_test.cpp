// The solver against a plain breadth-first search that keeps whole boards and compares them
// whole: same verdict and same par on many small levels, so the compact states, the swapping of
// identical sponges and the replayed walk lose nothing.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "analysis/generator/puzzle_generator.h"
#include "analysis/solver/solver.h"

namespace {
std::vector<int> wholeState(const LogicalBoard& board) {
    std::vector<int> state{board.oneMoveSpent()};
    for (GridCell cell : board.spongeCells()) state.insert(state.end(), {cell.row, cell.col});
    for (LogicalBoard::PaintId paint : board.tilePaints()) state.push_back(paint);
    return state;
}

// The par, or -1 when every reachable board is seen without a solved one.
int plainPar(const LogicalBoard& start) {
    std::set<std::vector<int>> seen{wholeState(start)};
    std::deque<std::pair<LogicalBoard, int>> queue{{start, 0}};
    while (!queue.empty()) {
        auto [board, depth] = queue.front();
        queue.pop_front();
        if (board.isSolved()) return depth;
        for (int sponge = 0; sponge < board.spongeCount(); ++sponge)
            for (MOVE_DIRECTION direction : allMoveDirections) {
                LogicalBoard next = board;
                if (next.applySwipe(sponge, direction) && seen.insert(wholeState(next)).second)
                    queue.emplace_back(std::move(next), depth + 1);
            }
    }
    return -1;
}

// A generated level with its first two sponges' start cells swapped: often no longer solvable.
LevelDocument withSpongesSwapped(LevelDocument document) {
    std::swap(document.sponges[0].row, document.sponges[1].row);
    std::swap(document.sponges[0].col, document.sponges[1].col);
    return document;
}

void expectSameAnswer(const LevelDocument& document, const std::string& what) {
    const LogicalBoard board(document);
    const SolveResult result = solve(board);
    ASSERT_NE(result.status, SolveStatus::Unknown) << what;
    const int par =
        result.status == SolveStatus::Solved ? static_cast<int>(result.moves.size()) : -1;
    EXPECT_EQ(par, plainPar(board)) << what;
}

TEST(SolverCrossCheck, AgreesWithAPlainSearch) {
    GeneratorOptions options;
    options.rows = 4;
    options.cols = 5;
    options.minPar = 3;
    options.minFillPercent = 30;
    int unsolvable = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        // One colour for two or three sponges gives identical sponges; the rest mixes features.
        options.sponges = 2 + static_cast<int>(seed % 2);
        options.colors = seed % 3 == 0 ? 1 : 2;
        options.walls = seed % 4 == 1;
        options.patterns = seed % 4 == 2;
        options.oneMove = seed % 5 == 3;
        const std::optional<GeneratedLevel> level = generateLevel(options, seed);
        if (!level) continue;
        const std::string what = "seed " + std::to_string(seed);
        expectSameAnswer(level->document, what);
        const LevelDocument swapped = withSpongesSwapped(level->document);
        expectSameAnswer(swapped, what + ", sponges swapped");
        unsolvable += solve(LogicalBoard(swapped)).status == SolveStatus::Unsolvable;
    }
    EXPECT_GT(unsolvable, 0) << "the check should also see levels proven unsolvable";
}
}  // namespace
