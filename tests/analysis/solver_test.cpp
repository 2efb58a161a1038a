#include "analysis/solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/generator/puzzle_generator.h"
#include "analysis/solver/known_wins.h"
#include "analysis/solver/paintable_tiles.h"
#include "analysis/solver/search_board.h"
#include "level_fixture.h"

namespace {
constexpr auto U = MOVE_DIRECTION::UP;
constexpr auto D = MOVE_DIRECTION::DOWN;
constexpr auto L = MOVE_DIRECTION::LEFT;
constexpr auto R = MOVE_DIRECTION::RIGHT;

bool replaySolves(const LevelDocument& document, const std::vector<SpongeMove>& moves) {
    LogicalBoard board(document);
    for (const SpongeMove& swipe : moves)
        if (!board.applySwipe(swipe.sponge, swipe.direction)) return false;
    return board.isSolved();
}

struct KnownLevel {
    const char* name;
    const char* json;
    std::size_t par;
    std::vector<SpongeMove> shortest;  // given where only one solution is that short
};
void PrintTo(const KnownLevel& level, std::ostream* out) {
    *out << level.name;
}

const KnownLevel knownLevels[] = {
    {"OneSwipe",
     R"({"gridData":[[101,101,101]],"drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],
         "colorData":[{"drawCol":"PINK"}]})",
     1,
     {{0, R}}},
    // The column's sponge must pass the crossing before the row's sponge paints it last.
    {"OrderMatters",
     R"({"gridData":[[1,101,1],[102,102,102],[1,101,1]],
         "drawObjData":[{"xInd":0,"yInd":1,"colorCode":101},{"xInd":1,"yInd":0,"colorCode":102}],
         "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})",
     2,
     {{0, D}, {1, R}}},
    // The pink sponge has to stop short of the teal end: the teal sponge blocks it there.
    {"BlockerNeeded",
     R"({"gridData":[[101,101,101,102],[1,1,1,102]],
         "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101},{"xInd":1,"yInd":3,"colorCode":102}],
         "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})",
     2,
     {{1, U}, {0, R}}},
    // One colour, but the crossing must end without the stamp: the stamped sponge goes first.
    {"PatternForcesRepaint",
     R"({"gridData":[[1,101,1],[101,101,101],[1,101,1]],
         "drawObjData":[{"xInd":0,"yInd":1,"colorCode":101,"patternCode":"0"},
                        {"xInd":1,"yInd":0,"colorCode":101}],
         "patternsData":[{"xInd":0,"yInd":1,"patternCode":0},{"xInd":2,"yInd":1,"patternCode":0}],
         "colorData":[{"drawCol":"PINK"}],"patternsENUMSData":[{"drawPattern":"STAR"}]})",
     2,
     {{0, D}, {1, R}}},
    // Edge walls split the row: the sponge stops at the wall, then goes on from there.
    {"EdgeWallStops",
     R"({"gridData":[[101,101,102,102],[1,1,1,102]],
         "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101},{"xInd":1,"yInd":3,"colorCode":102}],
         "wallData":[{"xInd":0,"yInd":1,"wallCode":2}],
         "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})",
     3,
     {}},
};

class KnownSolution : public testing::TestWithParam<KnownLevel> {};

TEST_P(KnownSolution, FindsTheShortest) {
    const LevelDocument document = levelFromJson(GetParam().json);
    const SolveResult result = solve(LogicalBoard(document));
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moves.size(), GetParam().par);
    if (!GetParam().shortest.empty()) {
        EXPECT_EQ(result.moves, GetParam().shortest);
    }
    EXPECT_TRUE(replaySolves(document, result.moves));
}

INSTANTIATE_TEST_SUITE_P(HandMade, KnownSolution, testing::ValuesIn(knownLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, AlreadySolvedNeedsNoSpongeMove) {
    const SolveResult result = solve(LogicalBoard(levelFromJson(
        R"({"gridData":[[101]],"drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],
            "colorData":[{"drawCol":"PINK"}]})")));
    EXPECT_EQ(result.status, SolveStatus::Solved);
    EXPECT_TRUE(result.moves.empty());
}

TEST(Solver, ProvesUnsolvableAndNamesTheUnreachableTile) {
    const SolveResult result = solve(LogicalBoard(levelFromJson(
        R"({"gridData":[[101,101,1,101]],"drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],
            "colorData":[{"drawCol":"PINK"}]})")));
    EXPECT_EQ(result.status, SolveStatus::Unsolvable);
    EXPECT_EQ(result.unreachableTiles, (std::vector<GridCell>{{0, 3}}));
}

// Every tile can be reached, but the one-move sponge would need a second slide.
TEST(Solver, OneMoveSpongeGetsOneSlide) {
    const char* level =
        R"({"gridData":[[101,101,101]],"drawObjData":[{"xInd":0,"yInd":1,"colorCode":101}],
            "colorData":[{"drawCol":"PINK"}]%s})";
    char free[512], limited[512];
    std::snprintf(free, sizeof free, level, "");
    std::snprintf(limited, sizeof limited, level, R"(,"disableAfterFirstMove":0)");

    EXPECT_EQ(solve(LogicalBoard(levelFromJson(free))).moves.size(), 2u);
    const SolveResult result = solve(LogicalBoard(levelFromJson(limited)));
    EXPECT_EQ(result.status, SolveStatus::Unsolvable);
    EXPECT_TRUE(result.unreachableTiles.empty());
}

// Two identical sponges, one of each colour pair: the answer must not depend on which of the
// twins the search happened to keep.
TEST(Solver, IdenticalSpongesStillGiveARealSolution) {
    const LevelDocument document = levelFromJson(
        R"({"gridData":[[101,101,101,101],[101,102,102,101],[101,101,101,101]],
            "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101},{"xInd":2,"yInd":3,"colorCode":101},
                           {"xInd":1,"yInd":1,"colorCode":102}],
            "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})");
    const SolveResult result = solve(LogicalBoard(document));
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_TRUE(replaySolves(document, result.moves));
}

const char* openLevel =
    R"({"gridData":[[101,101,101,101,101],[101,101,101,101,101],[101,101,102,101,101],
                    [101,101,101,101,101],[101,101,101,101,101]],
        "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101},{"xInd":4,"yInd":4,"colorCode":102},
                       {"xInd":0,"yInd":4,"colorCode":102}],
        "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})";

// The teal sponge is walled into the right-hand column, but a teal tile waits on the left among
// many pink states: the dead-end proof answers before the search would reach its limit.
TEST(Solver, ProvesADeadEndWithoutSearching) {
    const LevelDocument document = levelFromJson(
        R"({"gridData":[[101,101,101,101,1,102],[101,101,102,101,1,102],[101,101,101,101,1,102],
                        [101,101,101,101,1,102]],
            "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101},{"xInd":3,"yInd":3,"colorCode":101},
                           {"xInd":0,"yInd":5,"colorCode":102}],
            "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})");
    SolveOptions options;
    options.maxStates = 100;
    const SolveResult result = solve(LogicalBoard(document), options);
    EXPECT_EQ(result.status, SolveStatus::Unsolvable);
    EXPECT_EQ(result.states, 1u);
    EXPECT_TRUE(result.unreachableTiles.empty()) << "pink sponges reach the teal tile";

    options.pruneDeadEnds = false;
    EXPECT_EQ(solve(LogicalBoard(document), options).status, SolveStatus::Unknown);
}

// Once the one-move sponge has slid either way, the other end is lost for good: those states are
// pruned, and the answer, with its list of unreachable tiles, is the full search's.
TEST(Solver, DeadEndsAfterASwipeKeepTheAnswer) {
    const LevelDocument document = levelFromJson(
        R"({"gridData":[[101,101,101,1,102,102,102],[1,1,1,1,102,102,102]],
            "drawObjData":[{"xInd":0,"yInd":1,"colorCode":101},{"xInd":1,"yInd":5,"colorCode":102}],
            "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}],"disableAfterFirstMove":0})");
    SolveOptions unpruned;
    unpruned.pruneDeadEnds = false;
    const SolveResult pruned = solve(LogicalBoard(document));
    const SolveResult full = solve(LogicalBoard(document), unpruned);
    EXPECT_EQ(pruned.status, SolveStatus::Unsolvable);
    EXPECT_EQ(full.status, SolveStatus::Unsolvable);
    EXPECT_EQ(pruned.unreachableTiles, full.unreachableTiles);
}

// Once the teal one-move sponge has slid up it stands in the row for good, and the pink sponge
// can no longer reach the row's far end: proven at once, with no search.
TEST(Solver, ASpentOneMoveSpongeCutsTheRowForGood) {
    const LevelDocument document = levelFromJson(
        R"({"gridData":[[101,101,101,102,101,101,101],[1,1,1,3,1,1,1]],
            "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101},{"xInd":1,"yInd":3,"colorCode":102}],
            "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}],"disableAfterFirstMove":1})");
    EXPECT_EQ(solve(LogicalBoard(document)).moves.size(), 2u);
    LogicalBoard spent(document);
    ASSERT_TRUE(spent.applySwipe(1, U));
    SolveOptions options;
    options.maxStates = 1;
    EXPECT_EQ(solve(spent, options).status, SolveStatus::Unsolvable);
    options.pruneDeadEnds = false;
    EXPECT_EQ(solve(spent, options).status, SolveStatus::Unknown);
}

// A state whose sponges stand where a solution's do, with at least its right tiles, is won as
// that solution goes on: the start itself answers at once.
TEST(Solver, AKnownWinAnswersBeforeTheSearch) {
    const LogicalBoard board(levelFromJson(knownLevels[1].json));
    const SolveResult full = solve(board);
    ASSERT_EQ(full.status, SolveStatus::Solved);
    const KnownWins known(board, full.moves);
    SolveOptions options;
    options.knownWins = &known;
    const SolveResult answered = solve(board, options);
    EXPECT_EQ(answered.status, SolveStatus::Solved);
    EXPECT_EQ(answered.states, 1u);
    EXPECT_TRUE(answered.moves.empty());
}

// The places alone prove a tile lost only where the full search finds no win: on every first
// swipe of small generated levels, with and without a one-move sponge.
TEST(PaintableTiles, ProveOnlyTrueDeadEnds) {
    int proven = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const LogicalBoard start(smallGeneratedLevel(seed));
        EXPECT_EQ(losesATile(start, 1'000'000), false) << seed;
        for (int sponge = 0; sponge < start.spongeCount(); ++sponge)
            for (MOVE_DIRECTION direction : allMoveDirections) {
                LogicalBoard board = start;
                if (!board.applySwipe(sponge, direction)) continue;
                const std::optional<bool> loses = losesATile(board, 1'000'000);
                ASSERT_TRUE(loses);
                if (!*loses) continue;
                ++proven;
                EXPECT_EQ(solve(board).status, SolveStatus::Unsolvable) << seed;
            }
    }
    EXPECT_GT(proven, 0) << "no first swipe was proven dead: the test shows nothing";
}

// The level's one search of its places answers for every state it reaches: what a state can
// still paint, a state before it can paint too, and the start can paint all that the search from
// the start alone finds; the one-move sponge spent or not.
TEST(PaintableTiles, OfTheLevelHoldWhatEachLaterStateCanPaint) {
    const auto within = [](std::span<const std::uint64_t> inner,
                           std::span<const std::uint64_t> outer) {
        for (std::size_t w = 0; w < inner.size(); ++w)
            if (inner[w] & ~outer[w]) return false;
        return true;
    };
    int smaller = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const LogicalBoard start(smallGeneratedLevel(seed));
        const std::optional<LevelPaintableTiles> level = LevelPaintableTiles::of(start, 1'000'000);
        ASSERT_TRUE(level);
        EXPECT_EQ(std::vector<std::uint64_t>(level->ofStart().begin(), level->ofStart().end()),
                  paintableTiles(start, 1'000'000));
        const SlideTable slides(start);
        SearchBoard search(start, slides);
        for (int first = 0; first < start.spongeCount() * 4; ++first) {
            if (!search.apply(first / 4, allMoveDirections[first % 4])) continue;
            const std::vector<std::uint64_t> afterFirst(level->find(search.key()).begin(),
                                                        level->find(search.key()).end());
            ASSERT_FALSE(afterFirst.empty());
            EXPECT_TRUE(within(afterFirst, level->ofStart())) << seed;
            for (int second = 0; second < start.spongeCount() * 4; ++second) {
                if (!search.apply(second / 4, allMoveDirections[second % 4])) continue;
                const std::span<const std::uint64_t> afterSecond = level->find(search.key());
                EXPECT_TRUE(within(afterSecond, afterFirst)) << seed << " " << first;
                smaller += !within(afterFirst, afterSecond);
                search.undo();
            }
            search.undo();
        }
    }
    EXPECT_GT(smaller, 0) << "no later state can paint less: the test shows nothing";
}

TEST(PaintableTiles, TooManyPlacesGiveNoAnswer) {
    EXPECT_FALSE(losesATile(LogicalBoard(levelFromJson(openLevel)), 1));
}

TEST(Solver, StatesLimitGivesUnknown) {
    SolveOptions options;
    options.maxStates = 50;
    const SolveResult result = solve(LogicalBoard(levelFromJson(openLevel)), options);
    EXPECT_EQ(result.status, SolveStatus::Unknown);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.states, 50u);
}

// A search stopped by its states limit still bounds the par from below, and tells a watcher how
// far it got: every depth in order, ending where it stopped.
// A 5 x 5 level of par 8 or more: a search of some thousands of states.
std::optional<GeneratedLevel> levelOfParEight() {
    GeneratorOptions making;
    making.rows = making.cols = 5;
    making.minPar = 8;
    return generateLevel(making, 1);
}

TEST(Solver, AStoppedSearchBoundsTheParAndReportsItsDepths) {
    const std::optional<GeneratedLevel> level = levelOfParEight();
    ASSERT_TRUE(level);
    const LogicalBoard board(level->document);
    const int par = level->par();
    int stopped = 0;
    for (std::uint64_t limit : {20, 200, 2000}) {
        std::vector<int> depths;
        SolveOptions options;
        options.maxStates = limit;
        options.progress = [&](std::uint64_t states, int depth) {
            EXPECT_LE(states, limit);
            depths.push_back(depth);
        };
        const SolveResult result = solve(board, options);
        if (result.status == SolveStatus::Solved) continue;
        ++stopped;
        EXPECT_LT(result.noSolutionWithin, par) << limit;
        ASSERT_FALSE(depths.empty()) << limit;
        EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end())) << limit;
        EXPECT_EQ(depths.back(), result.noSolutionWithin + 1) << limit;
    }
    EXPECT_EQ(stopped, 3);
}

TEST(Solver, TimeLimitGivesUnknown) {
    SolveOptions options;
    options.timeoutSeconds = 1e-9;
    const SolveResult result = solve(LogicalBoard(levelFromJson(openLevel)), options);
    EXPECT_EQ(result.status, SolveStatus::Unknown);
    EXPECT_TRUE(result.timedOut);
}
// A frame with no worker searches in slices: a tiny budget splits the search into many, and the
// answer is the whole search's, solved, stopped by a limit or proven unsolvable.
TEST(Solver, ASearchInSlicesGivesTheWholeSearchsAnswer) {
    const std::optional<GeneratedLevel> level = levelOfParEight();
    ASSERT_TRUE(level);
    const LogicalBoard generated(level->document);
    const LogicalBoard open(levelFromJson(openLevel));
    SolveOptions limited;
    limited.maxStates = 500;
    const struct {
        const char* name;
        const LogicalBoard& board;
        SolveOptions options;
    } cases[] = {{"solved", generated, {}}, {"limited", generated, limited}, {"open", open, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult whole = solve(c.board, c.options);
        SlicedSolve sliced(c.board, c.options);
        int slices = 1;
        while (!sliced.runFor(1e-7)) ++slices;
        ASSERT_TRUE(sliced.result());
        const SolveResult& parts = *sliced.result();
        EXPECT_EQ(parts.status, whole.status);
        EXPECT_EQ(parts.moves, whole.moves);
        EXPECT_EQ(parts.states, whole.states);
        EXPECT_EQ(parts.noSolutionWithin, whole.noSolutionWithin);
        EXPECT_EQ(parts.unreachableTiles, whole.unreachableTiles);
        if (whole.states > 1000) {
            EXPECT_GT(slices, 10);
        }
        EXPECT_TRUE(sliced.runFor(1e-7)) << "a finished search stays finished";
    }
}

}  // namespace
