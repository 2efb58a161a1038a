#include "analysis/generator/puzzle_generator.h"

#include <gtest/gtest.h>

#include "analysis/generator/full_level_json.h"
#include "core/level_document_writer.h"

namespace {
struct Setting {
    const char* name;
    GeneratorOptions options;
};
void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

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
    EXPECT_TRUE(read.warnings.empty());
    return read.document;
}

class Generated : public testing::TestWithParam<Setting> {};

TEST_P(Generated, IsValidSolvableWithTheAskedParAndItsFeatures) {
    const GeneratorOptions& options = GetParam().options;
    ASSERT_EQ(checkGeneratorOptions(options), "");
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const std::optional<GeneratedLevel> level = generateLevel(options, seed);
        ASSERT_TRUE(level) << "seed " << seed;
        const LevelDocument document = asWritten(level->document);
        EXPECT_EQ(document.grid.rows, options.rows);
        EXPECT_EQ(document.grid.cols, options.cols);
        EXPECT_EQ(static_cast<int>(document.sponges.size()), options.sponges);
        EXPECT_EQ(static_cast<int>(document.colors.size()), options.colors);

        const SolveResult result = solve(LogicalBoard(document));
        ASSERT_EQ(result.status, SolveStatus::Solved);
        EXPECT_EQ(static_cast<int>(result.moves.size()), level->par());
        EXPECT_GE(level->par(), options.minPar);
        LogicalBoard board(document);
        for (const SpongeMove& move : level->solution)
            board.applySwipe(move.sponge, move.direction);
        EXPECT_TRUE(board.isSolved());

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
    const auto text = [&](std::uint64_t seed) {
        const std::optional<GeneratedLevel> level = generateLevel(options, seed);
        return level ? writeCompact(levelJson(level->document)) : std::string();
    };
    EXPECT_EQ(text(11), text(11));
    EXPECT_NE(text(11), text(12));
}

INSTANTIATE_TEST_SUITE_P(Options, Generated, testing::ValuesIn(settings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratorOptions, RefusesWhatCannotMakeALevel) {
    const std::pair<const char*, void (*)(GeneratorOptions&)> faults[] = {
        {"size", [](GeneratorOptions& o) { o.rows = 1; }},
        {"sponges", [](GeneratorOptions& o) { o.sponges = 0; }},
        {"sponges", [](GeneratorOptions& o) { o.rows = o.cols = 2, o.sponges = 3; }},
        {"colors", [](GeneratorOptions& o) { o.colors = 5, o.sponges = 6; }},
        {"colors", [](GeneratorOptions& o) { o.colors = 3, o.sponges = 2; }},
        {"par", [](GeneratorOptions& o) { o.minPar = 0; }},
        {"percent", [](GeneratorOptions& o) { o.minFillPercent = 101; }},
    };
    for (const auto& [word, fault] : faults) {
        GeneratorOptions options;
        fault(options);
        EXPECT_NE(checkGeneratorOptions(options).find(word), std::string::npos) << word;
    }
}
}  // namespace
