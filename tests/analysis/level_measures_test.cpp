#include "analysis/measures/level_measures.h"

#include <gtest/gtest.h>

#include "analysis/generator/puzzle_generator.h"
#include "analysis/solver/solver.h"
#include "level_fixture.h"

namespace {
struct MeasuredLevel {
    const char* name;
    const char* json;
    int par;
    std::uint64_t shortestSolutions;
    double deadEndRate;  // the same after 1, 3 and 6 swipes
    double randomWinRate;
    double winnableShare;
};
void PrintTo(const MeasuredLevel& level, std::ostream* out) {
    *out << level.name;
}

const MeasuredLevel measuredLevels[] = {
    {"OneSwipe",
     R"({"gridData":[[101,101,101]],"drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],
         "colorData":[{"drawCol":"PINK"}]})",
     1, 1, 0, 1, 1},
    // Two rows to paint, in either order: two shortest solutions, and nothing can go wrong.
    {"TwoIndependentRows",
     R"({"gridData":[[101,101,101],[1,1,1],[102,102,102]],
         "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101},{"xInd":2,"yInd":0,"colorCode":102}],
         "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})",
     2, 2, 0, 1, 1},
    // The one-move sponge in the middle can paint only one end: lost from the start.
    {"OneMoveTrap",
     R"({"gridData":[[101,101,101]],"drawObjData":[{"xInd":0,"yInd":1,"colorCode":101}],
         "colorData":[{"drawCol":"PINK"}],"disableAfterFirstMove":0})",
     -1, 0, 1, 0, 0},
};

class KnownMeasures : public testing::TestWithParam<MeasuredLevel> {};

TEST_P(KnownMeasures, AreExact) {
    const MeasuredLevel& level = GetParam();
    const std::optional<LevelMeasures> measures =
        measureLevel(LogicalBoard(levelFromJson(level.json)));
    ASSERT_TRUE(measures);
    EXPECT_EQ(measures->par, level.par);
    EXPECT_EQ(measures->shortestSolutions, level.shortestSolutions);
    for (double rate : measures->deadEndRate) EXPECT_DOUBLE_EQ(rate, level.deadEndRate);
    EXPECT_DOUBLE_EQ(measures->randomWinRate, level.randomWinRate);
    EXPECT_DOUBLE_EQ(measures->winnableShare, level.winnableShare);
    EXPECT_EQ(measures->score == 0, level.par < 0);
}

INSTANTIATE_TEST_SUITE_P(HandMade, KnownMeasures, testing::ValuesIn(measuredLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// When the graph is too large to keep, each random start is solved instead: the random plays
// take the same swipes, so every figure but the winnable share is the same.
TEST(LevelMeasures, SolvingEachStartAgreesWithTheWholeGraph) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const LevelDocument level = smallGeneratedLevel(seed);
        const LogicalBoard board(level);
        MeasureOptions bySolving;
        bySolving.graphStates = 1;
        const std::optional<LevelMeasures> whole = measureLevel(board);
        const std::optional<LevelMeasures> solved = measureLevel(board, bySolving);
        ASSERT_TRUE(whole && solved);
        EXPECT_EQ(whole->par, static_cast<int>(solve(board).moves.size()));
        EXPECT_EQ(solved->par, whole->par);
        EXPECT_EQ(solved->shortestSolutions, whole->shortestSolutions);
        EXPECT_GE(whole->shortestSolutions, 1u);
        EXPECT_EQ(solved->deadEndRate, whole->deadEndRate);
        EXPECT_EQ(solved->randomWinRate, whole->randomWinRate);
        EXPECT_EQ(solved->score, whole->score);
        EXPECT_EQ(solved->undecidedRate, whole->undecidedRate);
        EXPECT_EQ(solved->greedyWinRate, whole->greedyWinRate);
        EXPECT_EQ(solved->greedySwipes, whole->greedySwipes);
        EXPECT_EQ(solved->counterIntuitiveSteps, whole->counterIntuitiveSteps);
        EXPECT_EQ(solved->playerDifficulty, whole->playerDifficulty);
        EXPECT_EQ(solved->winnableShare, -1);
    }
}

// A start the solver cannot decide within its limit is neither live nor dead: counted apart,
// never as a live one.
TEST(LevelMeasures, UndecidedStartsAreCountedApart) {
    GeneratorOptions generator;
    generator.rows = 5;
    generator.cols = 5;
    generator.minPar = 5;
    generator.oneMove = true;
    const std::optional<GeneratedLevel> level = generateLevel(generator, 2);
    ASSERT_TRUE(level);
    const LogicalBoard board(level->document);
    MeasureOptions starved;
    starved.graphStates = 1;
    starved.startStates = 1;
    const std::optional<LevelMeasures> whole = measureLevel(board);
    const std::optional<LevelMeasures> undecided = measureLevel(board, starved);
    ASSERT_TRUE(whole && undecided);
    for (std::size_t i = 0; i < deadEndStartLengths.size(); ++i) {
        EXPECT_EQ(whole->undecidedRate[i], 0);
        EXPECT_LE(undecided->deadEndRate[i], whole->deadEndRate[i]);
        // Only the starts already won or already proven dead are decided without a search.
        EXPECT_GE(undecided->deadEndRate[i] + undecided->undecidedRate[i], whole->deadEndRate[i]);
    }
    EXPECT_GT(undecided->undecidedRate[1], 0);
}

struct PlayerSideLevel {
    const char* name;
    const char* json;
    int counterIntuitiveSteps;
};
void PrintTo(const PlayerSideLevel& level, std::ostream* out) {
    *out << level.name;
}

const PlayerSideLevel playerSideLevels[] = {
    // Every swipe of the shortest solution paints more of the picture than any other.
    {"Ring",
     R"({"gridData":[[101,101,101],[101,1,101],[101,101,101]],
         "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],"colorData":[{"drawCol":"ROSE"}]})",
     0},
    // Painting the teal row first makes three tiles right, but the pink column must cross it
    // before: the only shortest solution starts against the picture.
    {"OrderMatters",
     R"({"gridData":[[1,101,1],[102,102,102],[1,101,1]],
         "drawObjData":[{"xInd":0,"yInd":1,"colorCode":101},{"xInd":1,"yInd":0,"colorCode":102}],
         "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})",
     1},
};

class PlayerSide : public testing::TestWithParam<PlayerSideLevel> {};

TEST_P(PlayerSide, CountsStepsAgainstThePictureAndTheGreedyPlayersSwipes) {
    const std::optional<LevelMeasures> measures =
        measureLevel(LogicalBoard(levelFromJson(GetParam().json)));
    ASSERT_TRUE(measures);
    EXPECT_EQ(measures->counterIntuitiveSteps, GetParam().counterIntuitiveSteps);
    EXPECT_GT(measures->greedyWinRate, 0);
    EXPECT_LE(measures->greedyWinRate, 1);
    // A win takes at least par swipes; every lost attempt adds its own.
    EXPECT_GE(measures->greedySwipes, measures->par);
    EXPECT_DOUBLE_EQ(measures->playerDifficulty, playerDifficulty(*measures));
}

INSTANTIATE_TEST_SUITE_P(HandMade, PlayerSide, testing::ValuesIn(playerSideLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// The trap costs the greedy player attempts: it wins less often and needs more swipes than on
// a level that forgives the same first swipe.
TEST(LevelMeasures, PlayerSideDifficultyRisesWithTraps) {
    LevelMeasures easy;
    easy.par = 6;
    easy.greedySwipes = 8;
    easy.counterIntuitiveSteps = 0;
    LevelMeasures trapped = easy, againstThePicture = easy;
    trapped.greedySwipes = 80;
    againstThePicture.counterIntuitiveSteps = 2;
    EXPECT_GT(playerDifficulty(trapped), playerDifficulty(easy));
    EXPECT_GT(playerDifficulty(againstThePicture), playerDifficulty(easy));
    LevelMeasures unsolvable = trapped;
    unsolvable.par = -1;
    EXPECT_EQ(playerDifficulty(unsolvable), 0);
}

TEST(LevelMeasures, TooManyStatesGiveNoMeasures) {
    GeneratorOptions generator;
    generator.minPar = 6;
    const std::optional<GeneratedLevel> level = generateLevel(generator, 3);
    ASSERT_TRUE(level);
    MeasureOptions options;
    options.graphStates = 1;
    options.maxStates = 2;
    EXPECT_FALSE(measureLevel(LogicalBoard(level->document), options));
}

// Harder for the right reasons scores higher: more swipes, more dead ends, fewer random wins,
// fewer shortest solutions.
TEST(LevelMeasures, ScoreRisesWithEachCause) {
    LevelMeasures base;
    base.par = 8;
    base.shortestSolutions = 100;
    base.deadEndRate = {0.1, 0.2, 0.3};
    base.randomWinRate = 0.5;
    const double score = difficultyScore(base);
    LevelMeasures longer = base, deadlier = base, luckless = base, aha = base;
    longer.par = 9;
    deadlier.deadEndRate[1] = 0.4;
    luckless.randomWinRate = 0.2;
    aha.shortestSolutions = 2;
    for (const LevelMeasures& harder : {longer, deadlier, luckless, aha})
        EXPECT_GT(difficultyScore(harder), score);
}
}  // namespace
