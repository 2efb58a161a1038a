#pragma once
// How hard a level is for the right reasons, measured on its whole graph of reachable states:
// par, how many shortest solutions there are, how often random swipes lead into a dead end or
// to a win, and one score built from them (docs/difficulty.md).
#include <array>
#include <cstdint>
#include <optional>

#include "analysis/solver/solver.h"
#include "core/logical_board.h"

struct MeasureOptions {
    // Up to this many reachable states the whole graph is kept and every measure read from it;
    // above, each random start is solved, within maxStates.
    std::uint64_t graphStates = 500'000;
    std::uint64_t maxStates = 1'000'000;
    std::uint64_t solutionCountBound = 1'000'000;
    int randomPlays = 100;  // per rate
    int randomPlayLength = 100;
    std::uint64_t seed = 1;  // the measures' own: the same level gives the same figures
};

inline constexpr std::array<int, 3> deadEndStartLengths{1, 3, 6};

struct LevelMeasures {
    int par = -1;              // -1: unsolvable
    std::uint64_t states = 0;  // all reachable ones, or the solver's count when they were too many
    // Shortest solutions as swipe sequences, exact up to the bound (then the bound); 0 when the
    // layers up to par were too large to count.
    std::uint64_t shortestSolutions = 0;
    // Per deadEndStartLengths: the share of random starts of that many swipes after which the
    // level cannot be solved any more.
    std::array<double, 3> deadEndRate{};
    double randomWinRate = 0;  // share of random plays that win within the play length
    // Share of reachable states from which a win is still possible; -1 when they were too many.
    double winnableShare = 0;
    int unknownStarts = 0;  // random starts the solver could not decide (counted as not dead)
    double score = 0;
};

// Nothing when the level has more reachable states than the options allow.
std::optional<LevelMeasures> measureLevel(const LogicalBoard& start,
                                          const MeasureOptions& options = {});

// The score from the other measures; 0 for an unsolvable level.
double difficultyScore(const LevelMeasures& measures);
