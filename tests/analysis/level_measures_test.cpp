#include "analysis/measures/level_measures.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "analysis/generator/puzzle_generator.h"
#include "analysis/solver/solver.h"
#include "level_fixture.h"
#include "platform/core/job_pool.h"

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

namespace {
// A one-move level with many dead ends, and the figures each way of measuring gave for it when
// they were made: a change of the measures' code must leave every printed figure as it was, and
// the random starts decided on several threads must give what one thread gives.
constexpr const char* kDeadEndLevel = R"({"gridData":[[102,102,102,101,102],[101,101,101,101,1],
    [1,1,2,101,1],[1,1,1,101,1],[1,101,101,101,101]],
    "drawObjData":[{"xInd":4,"yInd":3,"colorCode":101},{"xInd":0,"yInd":4,"colorCode":102},
    {"xInd":1,"yInd":3,"colorCode":101}],
    "colorData":[{"drawCol":"PINK","colorCode":101},{"drawCol":"BLUE_LIGHT","colorCode":102}],
    "disableAfterFirstMove":2})";

struct RecordedFigures {
    const char* name;
    std::uint64_t graphStates;
    std::uint64_t startStates;  // small: some starts are left to the proof by places, or undecided
    std::array<double, 3> deadEndRate;
    std::array<double, 3> undecidedRate;
    double winnableShare;
    double score;
};

constexpr double kWinnable = 0.402858717908332;
const RecordedFigures recordedFigures[] = {
    {"WholeGraph",
     500'000,
     1'000'000,
     {0.48, 0.825, 0.91},
     {0, 0, 0},
     kWinnable,
     21.457823941526581},
    {"BySolving", 1, 1'000'000, {0.48, 0.825, 0.91}, {0, 0, 0}, -1, 21.457823941526581},
    {"StartsOf40States", 1, 40, {0.245, 0.72, 0.855}, {0.235, 0.12, 0.085}, -1, 20.223264207904503},
    {"StartsOf8States", 1, 8, {0.245, 0.72, 0.845}, {0.235, 0.175, 0.125}, -1, 20.223264207904503},
};

class SameFigures : public testing::TestWithParam<std::tuple<RecordedFigures, int>> {};

TEST_P(SameFigures, AsRecorded) {
    const auto& [recorded, workers] = GetParam();
    JobPool pool(workers);
    MeasureOptions options;
    options.graphStates = recorded.graphStates;
    options.startStates = recorded.startStates;
    options.pool = workers > 0 ? &pool : nullptr;
    const std::optional<LevelMeasures> m =
        measureLevel(LogicalBoard(levelFromJson(kDeadEndLevel)), options);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->par, 6);
    EXPECT_EQ(m->shortestSolutions, 4u);
    EXPECT_EQ(m->counterIntuitiveSteps, 0);
    for (std::size_t i = 0; i < deadEndStartLengths.size(); ++i) {
        EXPECT_DOUBLE_EQ(m->deadEndRate[i], recorded.deadEndRate[i]) << i;
        EXPECT_DOUBLE_EQ(m->undecidedRate[i], recorded.undecidedRate[i]) << i;
    }
    EXPECT_DOUBLE_EQ(m->randomWinRate, 0.0065);
    EXPECT_DOUBLE_EQ(m->winnableShare, recorded.winnableShare);
    EXPECT_DOUBLE_EQ(m->score, recorded.score);
    EXPECT_DOUBLE_EQ(m->greedyWinRate, 0.3015);
    EXPECT_DOUBLE_EQ(m->greedySwipes, 34.9485903814262);
    EXPECT_DOUBLE_EQ(m->playerDifficulty, 5.1678632956048629);
}

INSTANTIATE_TEST_SUITE_P(DeadEndLevel, SameFigures,
                         testing::Combine(testing::ValuesIn(recordedFigures),
                                          testing::Values(0, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "On" +
                                    std::to_string(std::get<1>(info.param)) + "Workers";
                         });
}  // namespace
