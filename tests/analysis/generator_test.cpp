/*
 * Checks generated levels by separate work instead of relying on the generator's own figures. The
 * parameterised suite writes each level out, reads it back, solves it again and replays its stored
 * solution, then compares texts made from equal and different seeds. The later tests ask for par
 * ranges and difficulty targets, an expired deadline, a search beyond the states limit, and
 * options that must be refused. Seeds are fixed, so a failure can be repeated.
 */
#include "analysis/generator/puzzle_generator.h"

#include <gtest/gtest.h>

#include "analysis/generator/full_level_json.h"
#include "analysis/measures/level_measures.h"
#include "core/level_document_writer.h"

namespace {
struct Setting {
    const char* name;
    GeneratorOptions options;
};
// GoogleTest finds this by argument-dependent lookup and prints the setting's name in a failure
// instead of its raw bytes.
void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

// The features function runs last, so it can also override the fields filled from the arguments.
// It is a plain function pointer, which only a lambda without captures converts to.
GeneratorOptions withFeatures(int rows, int cols, int sponges, int colors, int minPar,
                              void (*features)(GeneratorOptions&)) {
    GeneratorOptions options;
    options.rows = rows;
    options.cols = cols;
    options.sponges = sponges;
    options.colors = colors;
    options.minPar = minPar;
    features(options);
    return options;
}

const Setting settings[] = {
    {"OneSponge", withFeatures(4, 4, 1, 1, 2, [](GeneratorOptions&) {})},
    {"Walls", withFeatures(6, 6, 2, 2, 4, [](GeneratorOptions& o) { o.walls = true; })},
    {"Unpaintable", withFeatures(6, 5, 2, 1, 3, [](GeneratorOptions& o) { o.unpaintable = true; })},
    {"Patterns", withFeatures(5, 5, 2, 1, 3, [](GeneratorOptions& o) { o.patterns = true; })},
    {"OneMove", withFeatures(6, 6, 2, 2, 3, [](GeneratorOptions& o) { o.oneMove = true; })},
};

// The level as a file holds it: written the editor's way and read back.
LevelDocument asWritten(const LevelDocument& document) {
    const LevelReadResult read = readLevelDocument(saveLayout(fullLevelJson(document)));
    EXPECT_TRUE(read.usable()) << read.errors[0].what;
    // A warning fails the test too: a generated level has to read back without any complaint.
    EXPECT_TRUE(read.warnings.empty());
    return read.document;
}

class Generated : public testing::TestWithParam<Setting> {};

TEST_P(Generated, IsValidSolvableWithTheAskedParAndItsFeatures) {
    const GeneratorOptions& options = GetParam().options;
    // A setting that the option check refuses stops here, so it is not mistaken for a failure of
    // the generator.
    ASSERT_EQ(checkGeneratorOptions(options), "");
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const std::optional<GeneratedLevel> level = generateLevel(options, seed);
        ASSERT_TRUE(level) << "seed " << seed;
        const LevelDocument document = asWritten(level->document);
        EXPECT_EQ(document.grid.rows, options.rows);
        EXPECT_EQ(document.grid.cols, options.cols);
        EXPECT_EQ(static_cast<int>(document.sponges.size()), options.sponges);
        EXPECT_EQ(static_cast<int>(document.colors.size()), options.colors);

        // The solver works from the reread document. Its number of moves has to equal the reported
        // par, which may lie above minPar but not below it.
        const SolveResult result = solve(LogicalBoard(document));
        ASSERT_EQ(result.status, SolveStatus::Solved);
        EXPECT_EQ(static_cast<int>(result.moves.size()), level->par());
        EXPECT_GE(level->par(), options.minPar);
        // The stored solution is replayed separately, since the solver may have found a different
        // one of the same length.
        LogicalBoard board(document);
        for (const SpongeMove& move : level->solution)
            board.applySwipe(move.sponge, move.direction);
        EXPECT_TRUE(board.isSolved());

        // The features are looked for in the reread document, so one that was generated but lost
        // in writing fails as well.
        if (options.patterns) {
            EXPECT_FALSE(document.goalPatterns.empty());
        }
        if (options.oneMove) {
            EXPECT_TRUE(document.disableAfterFirstMove.has_value());
        }
        if (options.unpaintable) {
            EXPECT_NE(std::count(document.grid.cells.begin(), document.grid.cells.end(),
                                 CellCode::unpaintable),
                      0);
        }
    }
}

TEST_P(Generated, IsReproducibleFromItsSeed) {
    const GeneratorOptions& options = GetParam().options;
    // A failed generation gives an empty text. If both seeds failed, their texts would be equal
    // and the second expectation below would catch it.
    const auto text = [&](std::uint64_t seed) {
        const std::optional<GeneratedLevel> level = generateLevel(options, seed);
        return level ? writeCompact(levelJson(level->document)) : std::string();
    };
    EXPECT_EQ(text(11), text(11));
    // Without this, a generator that ignored its seed would pass.
    EXPECT_NE(text(11), text(12));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Options, Generated, testing::ValuesIn(settings),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels made for a par range and difficulty targets measure as asked.
TEST(GeneratorTargets, MadeLevelsMeasureAsAsked) {
    // A rate of -1 means no such target, while 0 is a real rate to reach. For maxPar and
    // maxSolutions it is 0 that means no limit.
    struct Target {
        const char* name;
        int minPar, maxPar;
        double minDeadEnds, maxRandomWins;
        std::uint64_t maxSolutions = 0;
        double minGreedyWins = -1, maxGreedyWins = -1;
        double maxFirstDeadEnds = -1;
    };
    // Read "GreedyLoses" as par 4 or more with no upper limit, no dead-end, random-win or solution
    // target, no lower greedy limit, and a greedy win rate of at most 0.2.
    const Target targets[] = {
        {"ParRange", 4, 5, -1, -1},
        {"DeadEnds", 3, 0, 0.3, -1},
        {"FewRandomWins", 4, 0, -1, 0.3},
        {"OneShortestSolution", 5, 0, -1, -1, 1},
        {"GreedyLoses", 4, 0, -1, -1, 0, -1, 0.2},
        {"GreedyWins", 4, 0, -1, -1, 0, 0.8, -1},
        {"NoFirstSwipeLoses", 4, 0, -1, -1, 0, -1, -1, 0},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        GeneratorOptions options = withFeatures(5, 5, 2, 2, target.minPar, [](GeneratorOptions& o) {
            o.oneMove = true;
            o.climbSteps = 200;
        });
        options.maxPar = target.maxPar;
        options.minDeadEndRate = target.minDeadEnds;
        options.maxRandomWinRate = target.maxRandomWins;
        options.maxShortestSolutions = target.maxSolutions;
        options.minGreedyWinRate = target.minGreedyWins;
        options.maxGreedyWinRate = target.maxGreedyWins;
        options.maxFirstDeadEndRate = target.maxFirstDeadEnds;
        std::optional<GeneratedLevel> level;
        // A single seed may miss the targets, so up to 40 are tried and the first level made is
        // kept. If none succeeds, the assertion below fails.
        for (std::uint64_t seed = 1; seed <= 40 && !level; ++seed)
            level = generateLevel(options, seed);
        ASSERT_TRUE(level);
        EXPECT_GE(level->par(), target.minPar);
        if (target.maxPar > 0) {
            EXPECT_LE(level->par(), target.maxPar);
        }
        // The figures are measured anew from the board, so those stored in the level are compared
        // with a second calculation.
        const std::optional<LevelMeasures> measures = measureLevel(LogicalBoard(level->document));
        ASSERT_TRUE(measures);
        EXPECT_EQ(measures->par, level->par());
        if (target.minDeadEnds >= 0) {
            // Index 1 is the dead-end rate after 3 swipes, the one that both the target and the
            // level's own deadEndRate refer to.
            EXPECT_GE(measures->deadEndRate[1], target.minDeadEnds);
            EXPECT_DOUBLE_EQ(level->deadEndRate, measures->deadEndRate[1]);
        }
        if (target.maxRandomWins >= 0) {
            EXPECT_LE(measures->randomWinRate, target.maxRandomWins);
        }
        if (target.maxSolutions > 0) {
            EXPECT_LE(measures->shortestSolutions, target.maxSolutions);
        }
        if (target.minGreedyWins >= 0) {
            EXPECT_GE(measures->greedyWinRate, target.minGreedyWins);
        }
        if (target.maxGreedyWins >= 0) {
            EXPECT_LE(measures->greedyWinRate, target.maxGreedyWins);
            EXPECT_DOUBLE_EQ(level->greedyWinRate, measures->greedyWinRate);
        }
        if (target.maxFirstDeadEnds == 0) {
            // Checked exactly, swipe by swipe: the one-move sponge's first slide included.
            const LogicalBoard start(level->document);
            for (int sponge = 0; sponge < start.spongeCount(); ++sponge)
                for (MOVE_DIRECTION direction : allMoveDirections) {
                    // Each swipe starts from a fresh copy, so it is judged as a first swipe. Those
                    // for which applySwipe returns false are passed over.
                    LogicalBoard board = start;
                    if (board.applySwipe(sponge, direction)) {
                        EXPECT_EQ(solve(board).status, SolveStatus::Solved);
                    }
                }
        }
    }
}

// A deadline that has passed ends the climb at once, with the first candidate as its best.
TEST(GeneratorTargets, DeadlineEndsTheClimbWithItsBestCandidate) {
    // A par of 40 on a 4 by 4 board is asked so that the first candidate misses its target and the
    // deadline, already passed, ends the climb.
    GeneratorOptions options = withFeatures(4, 4, 2, 2, 40, [](GeneratorOptions&) {});
    options.deadline = std::chrono::steady_clock::now();
    const GenerationAttempt attempt = generateAttempt(options, 3);
    EXPECT_FALSE(attempt.metTargets);
    EXPECT_TRUE(attempt.solved);
    EXPECT_GE(attempt.best.par(), 1);
    // The same options and seed give no level here: generateLevel does not hand out a best
    // candidate that missed its targets.
    EXPECT_FALSE(generateLevel(options, 3));
}

// A candidate whose search outgrows the climb's states limit is the kind a long par needs: it is
// searched again for a proof, so the asked par is still reached, exactly.
TEST(GeneratorTargets, ALevelBeyondTheClimbsStatesLimitIsProvenNotDropped) {
    GeneratorOptions options;
    options.rows = options.cols = 5;
    options.minPar = 8;
    options.solveOptions.maxStates = 400;
    std::optional<GeneratedLevel> level;
    for (std::uint64_t seed = 1; seed <= 20 && !level; ++seed) {
        level = generateLevel(options, seed);
        // A level that needed 400 states or fewer does not exercise this case, so it is dropped
        // and the next seed is tried.
        if (level && level->states <= options.solveOptions.maxStates) level.reset();
    }
    ASSERT_TRUE(level) << "no seed made a level beyond the states limit";
    // This solve uses the default options instead of the limit of 400 states; an equal number of
    // moves shows that the par is exact.
    const SolveResult unlimited = solve(LogicalBoard(level->document));
    ASSERT_EQ(unlimited.status, SolveStatus::Solved);
    EXPECT_EQ(unlimited.moves.size(), level->solution.size());
    EXPECT_GE(level->par(), options.minPar);
}

TEST(GeneratorOptions, RefusesWhatCannotMakeALevel) {
    // Each entry pairs a fault with a word its message must contain. The two colour entries differ
    // in cause: 5 colours are refused even with 6 sponges, 3 because there are only 2 sponges.
    const std::pair<const char*, void (*)(GeneratorOptions&)> faults[] = {
        {"size", [](GeneratorOptions& o) { o.rows = 1; }},
        {"sponges", [](GeneratorOptions& o) { o.sponges = 0; }},
        {"sponges", [](GeneratorOptions& o) { o.rows = o.cols = 2, o.sponges = 3; }},
        {"colors", [](GeneratorOptions& o) { o.colors = 5, o.sponges = 6; }},
        {"colors", [](GeneratorOptions& o) { o.colors = 3, o.sponges = 2; }},
        {"par", [](GeneratorOptions& o) { o.minPar = 0; }},
        {"--max-par", [](GeneratorOptions& o) { o.minPar = 6, o.maxPar = 5; }},
        {"share", [](GeneratorOptions& o) { o.minDeadEndRate = 1.5; }},
        {"percent", [](GeneratorOptions& o) { o.minFillPercent = 101; }},
    };
    for (const auto& [word, fault] : faults) {
        // Fresh options for each entry keep one fault from causing the next refusal.
        GeneratorOptions options;
        fault(options);
        // Accepted options give an empty message, in which the word is not found, so a fault that
        // slips through fails here too.
        EXPECT_NE(checkGeneratorOptions(options).find(word), std::string::npos) << word;
    }
}
}  // namespace
