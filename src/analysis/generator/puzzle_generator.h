#pragma once
// Making levels by search. A candidate is a recipe: a floor layout, sponges and a run of swipes
// played forward from the start; whatever the run paints is the goal picture, and the cells it
// never reaches become border. The forward run proves the level solvable; the solver then gives
// its par. Hill climbing changes the recipe (a sponge's start, a swipe, a wall) toward the asked
// par, and only levels the solver proves solvable with that par are kept.
#include <chrono>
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
    int maxPar = 0;  // 0: no upper bound
    // Difficulty targets (docs/difficulty.md); a negative value asks nothing. The dead-end rate
    // is that after three random swipes; the first swipe's is that after one (0: no first swipe
    // loses the level).
    double minDeadEndRate = -1;
    double maxFirstDeadEndRate = -1;
    double maxRandomWinRate = -1;
    // The range of the greedy player's share of attempts won: the player-side target.
    double minGreedyWinRate = -1;
    double maxGreedyWinRate = -1;
    // Most shortest solutions; 0 asks nothing. Few make an "aha", many are independent
    // sub-puzzles side by side.
    std::uint64_t maxShortestSolutions = 0;
    int minFillPercent = 40;  // share of the grid the goal picture covers
    int climbSteps = 80;      // recipe changes tried in a row without a gain
    // Limits for each candidate: one the solver cannot prove within them is dropped. A states
    // limit of 0 is scaled with the grid (stateLimitFor).
    SolveOptions solveOptions{0, 0};
    // The climb stops here, keeping its best candidate so far.
    std::optional<std::chrono::steady_clock::time_point> deadline;
};

// The solver's states limit for a candidate of this size: larger grids need more to prove a
// longer par.
std::uint64_t stateLimitFor(int rows, int cols);

// Empty when the options can make levels; otherwise what is wrong with them.
std::string checkGeneratorOptions(const GeneratorOptions& options);

struct GeneratedLevel {
    LevelDocument document;
    std::vector<SpongeMove> solution;  // a shortest one
    std::uint64_t states = 0;          // the solver's states for the proof
    // Measured only when difficulty targets were asked; -1 otherwise.
    double deadEndRate = -1;
    double randomWinRate = -1;
    std::uint64_t shortestSolutions = 0;
    double score = -1;
    double greedyWinRate = -1;
    double playerDifficulty = -1;
    int par() const { return static_cast<int>(solution.size()); }
};

struct GenerationAttempt {
    GeneratedLevel best;  // the climb's best candidate, even when it misses
    bool solved = false;  // the best candidate is proven solvable
    bool metTargets = false;
};

// One climb from the seed: its best candidate and whether it meets every asked target.
GenerationAttempt generateAttempt(const GeneratorOptions& options, std::uint64_t seed);

// The same options and seed give the same level on every machine. Nothing when the climb ended
// without a level of the asked par (another seed may find one).
std::optional<GeneratedLevel> generateLevel(const GeneratorOptions& options, std::uint64_t seed);
