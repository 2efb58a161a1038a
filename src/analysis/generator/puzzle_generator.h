#pragma once
// Making levels by search. A candidate is a recipe: a floor layout, sponges and a run of swipes
// played forward from the start; whatever the run paints is the goal picture, and the cells it
// never reaches become border. The forward run proves the level solvable; the solver then gives
// its par. Hill climbing changes the recipe (a sponge's start, a swipe, a wall) toward the asked
// par, and only levels the solver proves solvable with that par are kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/solver/solver.h"
#include "core/level_document.h"

struct GeneratorOptions {
    int rows = 8;
    int cols = 8;
    int sponges = 3;
    int colors = 2;
    bool walls = false;        // wall blocks and edge walls
    bool unpaintable = false;  // floor that sponges cross but that is never part of the goal
    bool patterns = false;     // stamps on some sponges
    bool oneMove = false;      // one sponge may slide only once
    int minPar = 2;
    int minFillPercent = 40;  // share of the grid the goal picture covers
    int climbSteps = 80;      // recipe changes tried for one level
    // Limits for each candidate: one the solver cannot prove within them is dropped.
    SolveOptions solveOptions{200'000, 0};
};

// Empty when the options can make levels; otherwise what is wrong with them.
std::string checkGeneratorOptions(const GeneratorOptions& options);

struct GeneratedLevel {
    LevelDocument document;
    std::vector<SpongeMove> solution;  // a shortest one
    std::uint64_t states = 0;          // the solver's states for the proof
    int par() const { return static_cast<int>(solution.size()); }
};

// The same options and seed give the same level on every machine. Nothing when the climb ended
// without a level of the asked par (another seed may find one).
std::optional<GeneratedLevel> generateLevel(const GeneratorOptions& options, std::uint64_t seed);
