#pragma once
// Small hand-made levels for the analysis tests, written as level documents.
#include <gtest/gtest.h>

#include <string_view>

#include "core/level_document.h"

inline LevelDocument levelFromJson(std::string_view text) {
    LevelReadResult read = readLevelDocument(text);
    EXPECT_TRUE(read.usable()) << (read.errors.empty() ? "" : read.errors[0].what);
    return read.document;
}
