// The solver against a plain breadth-first search that keeps whole boards and compares them
// whole: same verdict and same par on many small levels, so the compact states, the swapping of
// identical sponges, the replayed walk and the pruning of dead ends lose nothing.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <unordered_set>

#include "analysis/generator/puzzle_generator.h"
#include "analysis/solver/solver.h"

namespace {
std::string wholeState(const LogicalBoard& board) {
    std::string state(1, board.oneMoveSpent() ? '1' : '0');
    auto append = [&](const auto& values) {
        state.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    };
    append(board.spongeCells());
    append(board.tilePaints());
    return state;
}

// The par, or -1 when every reachable board is seen without a solved one.
int plainPar(const LogicalBoard& start) {
    std::unordered_set<std::string> seen{wholeState(start)};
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

// The first sponge moved just outside the grid beside its column: it can only slide in, and
// others can never meet it on their slides.
LevelDocument withSpongeOutside(LevelDocument document) {
    document.sponges[0].row = -1;
    return document;
}

void expectSameAnswer(const LevelDocument& document, const std::string& what) {
    const LogicalBoard board(document);
    const SolveResult result = solve(board);
    ASSERT_NE(result.status, SolveStatus::Unknown) << what;
    // Pruning skips only states without a solution: the same shortest solution, move for move.
    SolveOptions unpruned;
    unpruned.pruneDeadEnds = false;
    const SolveResult full = solve(board, unpruned);
    EXPECT_EQ(result.status, full.status) << what;
    EXPECT_EQ(result.moves, full.moves) << what;
    EXPECT_LE(result.states, full.states) << what;
    const int par =
        result.status == SolveStatus::Solved ? static_cast<int>(result.moves.size()) : -1;
    EXPECT_EQ(par, plainPar(board)) << what;
}

class SolverCrossCheck : public testing::TestWithParam<std::uint64_t> {};

TEST_P(SolverCrossCheck, AgreesWithAPlainSearch) {
    const std::uint64_t seed = GetParam();
    GeneratorOptions options;
    options.rows = 4;
    options.cols = 4;
    options.minPar = 3;
    options.minFillPercent = 30;
    // One colour for two or three sponges gives identical sponges; the rest mixes features.
    options.sponges = 2 + static_cast<int>(seed % 2);
    options.colors = seed % 3 == 0 ? 1 : 2;
    options.walls = seed % 4 == 1;
    options.patterns = seed % 4 == 2;
    options.oneMove = seed % 5 == 3;
    const std::optional<GeneratedLevel> level = generateLevel(options, seed);
    ASSERT_TRUE(level);
    expectSameAnswer(level->document, "as generated");
    expectSameAnswer(withSpongesSwapped(level->document), "sponges swapped");
    expectSameAnswer(withSpongeOutside(level->document), "a sponge outside the grid");
}

INSTANTIATE_TEST_SUITE_P(GeneratedLevels, SolverCrossCheck, testing::Range<std::uint64_t>(1, 17));
}  // namespace
