#pragma once
// Every document a level can be played as: the base, and each alternative for skilled players.
#include <string>
#include <vector>

#include "core/level_document.h"

struct LevelVersion {
    std::string name;  // "base", "alternative 1", …
    LevelReadResult read;
};

// The base as given, then each alternative's "levelString" read as it is played.
std::vector<LevelVersion> levelVersions(const LevelDocument& base);
