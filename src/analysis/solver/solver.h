#pragma once
// The exact solver: a breadth-first search over the logical board's states for the shortest
// solution in swipes, a proof that none exists (every reachable state seen), or "unknown" when a
// limit is reached first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/logical_board.h"
#include "core/move_list.h"

class KnownWins;

struct SolveOptions {
    std::uint64_t maxStates = 3'000'000;
    double timeoutSeconds = 0;  // 0: no time limit, else kept to within a batch of states
    // What the search may hold: its states, its batch of children and the level's tables.
    std::uint64_t maxMemoryBytes = std::uint64_t{1} << 30;
    // Skip states that provably cannot be solved any more; off only to compare against.
    bool pruneDeadEnds = true;
    // States known to lead to a win, of the board's level (keys of the same width): reaching one
    // answers solved, and the moves are then only the way there, not a solution.
    const KnownWins* knownWins = nullptr;
    // Told the states seen and the depth being searched at each new depth and every
    // progressInterval states; for a person watching a long search.
    std::function<void(std::uint64_t states, int depth)> progress = {};
};

inline constexpr std::uint64_t progressInterval = std::uint64_t{1} << 18;

enum class SolveStatus { Solved, Unsolvable, Unknown };

struct SolveResult {
    SolveStatus status = SolveStatus::Unknown;
    std::vector<SpongeMove> moves;  // a shortest solution, when solved
    std::uint64_t states = 0;       // distinct states seen
    bool timedOut = false;     // when unknown: the time limit, not the states limit, stopped it
    bool outOfMemory = false;  // when unknown: the memory budget stopped it
    // "time", "memory" or "states": the limit that stopped an unknown search.
    std::string_view limitName() const {
        return timedOut ? "time" : outOfMemory ? "memory" : "states";
    }
    // When not solved: no solution has this many swipes or fewer (a lower bound on the par when
    // a limit stopped the search).
    int noSolutionWithin = 0;
    // When proven unsolvable: the tiles that no sequence of swipes ever paints.
    std::vector<GridCell> unreachableTiles;
};

SolveResult solve(const LogicalBoard& start, const SolveOptions& options = {});

// The same search in slices, for a thread that may not be held long (a frame with no worker to
// hand the search to): each runFor searches about so long, and the answer is solve()'s.
class SlicedSolve {
public:
    // `start` outlives the search.
    SlicedSolve(const LogicalBoard& start, const SolveOptions& options);
    ~SlicedSolve();
    SlicedSolve(const SlicedSolve&) = delete;
    SlicedSolve& operator=(const SlicedSolve&) = delete;

    // Searches on for about `seconds` (to the end when 0); true once there is a result.
    bool runFor(double seconds);
    const std::optional<SolveResult>& result() const { return result_; }

    struct LevelTables;
    class Slices;

private:
    std::unique_ptr<Slices> searchFor(LevelTables& level) const;

    const LogicalBoard& start_;
    SolveOptions options_;
    std::unique_ptr<LevelTables> level_;
    std::unique_ptr<Slices> slices_;
    std::optional<SolveResult> result_;
};

std::string_view statusName(SolveStatus status);
