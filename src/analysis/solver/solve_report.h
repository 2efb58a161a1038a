#pragma once
// Solving one level document for the makers: its par and what a maker should look at.
#include <string>
#include <vector>

#include "analysis/solver/solver.h"
#include "core/level_document.h"

struct LevelSolveReport {
    SolveResult result;
    int par = -1;  // the shortest number of swipes, when solved
    std::vector<std::string> warnings;
};

// The document should be usable (readLevelDocument). Warns when the first swipe already solves
// the level, and names tiles whose goal no sponge carries or that no sponge can reach.
LevelSolveReport solveLevel(const LevelDocument& document, const SolveOptions& options);

// One line: "solvable, par 7 (1234 states)", "unsolvable (all 532 reachable states seen)", …
std::string solveSummary(const SolveResult& result);
