#pragma once
// Small hand-made levels for the analysis tests, written as level documents.
#include <gtest/gtest.h>

#include <string_view>

#include "analysis/generator/puzzle_generator.h"
#include "core/level_document.h"

inline LevelDocument levelFromJson(std::string_view text) {
    LevelReadResult read = readLevelDocument(text);
    EXPECT_TRUE(read.usable()) << (read.errors.empty() ? "" : read.errors[0].what);
    return read.document;
}

// A small generated level of par 4 or more: every other seed with a one-move sponge, every third
// with walls.
inline LevelDocument smallGeneratedLevel(std::uint64_t seed) {
    GeneratorOptions options;
    options.rows = 5;
    options.cols = 5;
    options.minPar = 4;
    options.oneMove = seed % 2 == 0;
    options.walls = seed % 3 == 0;
    const std::optional<GeneratedLevel> level = generateLevel(options, seed);
    EXPECT_TRUE(level) << "seed " << seed;
    return level ? level->document : LevelDocument{};
}
