#pragma once
// How hard a level is for the right reasons: par, how many shortest solutions there are, how
// often random swipes lead into a dead end or to a win, and one score built from them; and how
// hard it is for a player who follows the picture: how long a simulated greedy player takes to
// win and how many of the shortest solutions' steps go against the picture (docs/difficulty.md).
#include <array>
#include <cstdint>
#include <optional>

#include "core/logical_board.h"

class JobPool;

struct MeasureOptions {
    // Up to this many reachable states the whole graph is kept and every measure read from it;
    // above, the solver gives the par within maxStates and each random start is decided within
    // startStates.
    std::uint64_t graphStates = 500'000;
    std::uint64_t maxStates = 1'000'000;
    std::uint64_t startStates = 1'000'000;
    std::uint64_t solutionCountBound = 1'000'000;
    // Random starts per dead-end rate: each start of a large level costs a solve.
    int deadEndStarts = 200;
    int randomPlays = 2000;  // random plays that may win, and the greedy player's attempts
    int randomPlayLength = 100;
    std::uint64_t seed = 1;  // the measures' own: the same level gives the same figures
    // The random starts of a large level are decided on its threads (the figures are the same);
    // none: on the caller's.
    JobPool* pool = nullptr;
};

inline constexpr std::array<int, 3> deadEndStartLengths{1, 3, 6};

struct LevelMeasures {
    int par = -1;              // -1: unsolvable
    std::uint64_t states = 0;  // all reachable ones, or the solver's count when they were too many
    // Shortest solutions as swipe sequences, exact up to the bound (then the bound); 0 when the
    // layers up to par were too large to count.
    std::uint64_t shortestSolutions = 0;
    // Per deadEndStartLengths: the share of random starts of that many swipes proven to leave
    // the level unsolvable, and the share that could be decided neither way.
    std::array<double, 3> deadEndRate{};
    std::array<double, 3> undecidedRate{};
    double randomWinRate = 0;  // share of random plays that win within the play length
    // Share of reachable states from which a win is still possible; -1 when they were too many.
    double winnableShare = 0;
    double score = 0;
    // The player's side: the greedy player's share of attempts won and its expected swipes to a
    // win, the fewest counter-intuitive steps of a shortest solution (-1: the layers up to par
    // were too large), and one number from them.
    double greedyWinRate = 0;
    double greedySwipes = 0;
    int counterIntuitiveSteps = -1;
    double playerDifficulty = 0;
};

// Nothing when the level has more reachable states than the options allow.
std::optional<LevelMeasures> measureLevel(const LogicalBoard& start,
                                          const MeasureOptions& options = {});

// The score from the other measures; 0 for an unsolvable level.
double difficultyScore(const LevelMeasures& measures);
// The player-side difficulty from the greedy player and the counter-intuitive steps; 0 for an
// unsolvable level.
double playerDifficulty(const LevelMeasures& measures);

// A greedy attempt's length: a player who has swiped twice the par without winning starts again.
inline int greedyAttemptLength(int par) {
    return 2 * par;
}
