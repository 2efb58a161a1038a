#include "analysis/measures/level_measures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "analysis/measures/simulated_players.h"
#include "analysis/measures/state_graph.h"
#include "analysis/solver/known_wins.h"
#include "analysis/solver/paintable_tiles.h"
#include "analysis/solver/solver.h"

namespace {
// A first try at a random start, before the proof by places.
constexpr std::uint64_t kQuickStartStates = 20'000;

double share(int count, int of) {
    return of > 0 ? static_cast<double>(count) / of : 0;
}

// What tells whether the state a random start ended in can still be won.
enum class Liveness { Live, Dead, Undecided };

// The random figures, in one order for both fields, so that a seed gives the same on both.
template <typename Decide>
void playTheField(PlayField& field, const MeasureOptions& options, Decide&& decide,
                  LevelMeasures& measures) {
    std::mt19937_64 engine(options.seed);
    for (std::size_t i = 0; i < deadEndStartLengths.size(); ++i) {
        int dead = 0, undecided = 0;
        for (int p = 0; p < options.deadEndStarts; ++p) {
            playRandomly(field, deadEndStartLengths[i], engine);
            const Liveness liveness = decide();
            dead += liveness == Liveness::Dead;
            undecided += liveness == Liveness::Undecided;
        }
        measures.deadEndRate[i] = share(dead, options.deadEndStarts);
        measures.undecidedRate[i] = share(undecided, options.deadEndStarts);
    }
    int wins = 0;
    for (int p = 0; p < options.randomPlays; ++p) {
        playRandomly(field, options.randomPlayLength, engine);
        wins += field.solved();
    }
    measures.randomWinRate = share(wins, options.randomPlays);
    if (measures.par < 0) return;
    const GreedyFigures greedy =
        playGreedily(field, options.randomPlays, greedyAttemptLength(measures.par), engine);
    measures.greedyWinRate = greedy.winRate;
    measures.greedySwipes = greedy.expectedSwipes;
}

void measureOnGraph(const StateGraph& graph, const MeasureOptions& options,
                    LevelMeasures& measures) {
    measures.states = graph.size();
    for (std::uint32_t s = 0; s < graph.size(); ++s)
        if (graph.solved[s]) {
            measures.par = static_cast<int>(graph.depth[s]);
            break;  // breadth-first: the first won state is the shallowest
        }
    if (measures.par >= 0) {
        measures.shortestSolutions =
            countShortestSolutions(graph, measures.par, options.solutionCountBound);
        measures.counterIntuitiveSteps = fewestCounterIntuitiveSteps(graph, measures.par);
    }
    const std::vector<char> winnable = winnableStates(graph);
    measures.winnableShare =
        share(static_cast<int>(std::count(winnable.begin(), winnable.end(), 1)),
              static_cast<int>(graph.size()));
    GraphField field(graph);
    playTheField(
        field, options, [&] { return winnable[field.state()] ? Liveness::Live : Liveness::Dead; },
        measures);
}

// The graph is too large to keep: the shortest solutions are counted on the layers up to par
// alone, and each random start is solved.
bool measureBySolving(const LogicalBoard& start, const MeasureOptions& options,
                      LevelMeasures& measures) {
    const SolveResult result = solve(start, SolveOptions{.maxStates = options.maxStates});
    if (result.status == SolveStatus::Unknown) return false;
    measures.par =
        result.status == SolveStatus::Solved ? static_cast<int>(result.moves.size()) : -1;
    measures.states = result.states;
    measures.winnableShare = -1;
    if (measures.par >= 0)
        if (const auto layers =
                exploreStates(start, options.maxStates, static_cast<std::uint32_t>(measures.par))) {
            measures.shortestSolutions =
                countShortestSolutions(*layers, measures.par, options.solutionCountBound);
            measures.counterIntuitiveSteps = fewestCounterIntuitiveSteps(*layers, measures.par);
        }

    BoardField field(start);
    // A start that comes back to where the solution's sponges stand, with at least its right
    // tiles, is won as the solution goes on; a sponge that starts off the grid changes the keys'
    // layout once it is in, so such a level is decided by solving alone.
    const bool onGrid =
        std::all_of(start.spongeCells().begin(), start.spongeCells().end(), [&](GridCell cell) {
            return cell.row >= 0 && cell.row < start.rows() && cell.col >= 0 &&
                   cell.col < start.cols();
        });
    const KnownWins knownWins(start, result.moves);
    SolveOptions startLimits;
    startLimits.maxStates = options.startStates;
    startLimits.knownWins = onGrid ? &knownWins : nullptr;
    SolveOptions quickLimits = startLimits;
    quickLimits.maxStates = std::min<std::uint64_t>(options.startStates, kQuickStartStates);
    // Random starts often end in the same state (a first swipe has only a few): each is decided
    // once, the solver's dead-end tables made from where its sponges stand.
    std::map<std::vector<std::uint64_t>, Liveness> decided;
    const auto decide = [&] {
        if (field.solved()) return Liveness::Live;
        auto [known, isNew] = decided.try_emplace(
            std::vector<std::uint64_t>(field.key().begin(), field.key().end()), Liveness::Live);
        if (isNew) {
            LogicalBoard board = start;
            for (const SpongeMove& swipe : field.played())
                board.applySwipe(swipe.sponge, swipe.direction);
            // Most live starts come back to the solution soon; a dead one is often proven by
            // the places alone, far fewer than the states; the solver then has the rest.
            SolveStatus status = solve(board, quickLimits).status;
            if (status == SolveStatus::Unknown)
                status = losesATile(board, options.startStates) == true
                             ? SolveStatus::Unsolvable
                             : solve(board, startLimits).status;
            known->second = status == SolveStatus::Solved       ? Liveness::Live
                            : status == SolveStatus::Unsolvable ? Liveness::Dead
                                                                : Liveness::Undecided;
        }
        return known->second;
    };
    playTheField(field, options, decide, measures);
    return true;
}
}  // namespace

std::optional<LevelMeasures> measureLevel(const LogicalBoard& start,
                                          const MeasureOptions& options) {
    LevelMeasures measures;
    if (const std::optional<StateGraph> graph = exploreStates(start, options.graphStates))
        measureOnGraph(*graph, options, measures);
    else if (!measureBySolving(start, options, measures))
        return std::nullopt;
    measures.score = difficultyScore(measures);
    measures.playerDifficulty = playerDifficulty(measures);
    return measures;
}

double difficultyScore(const LevelMeasures& measures) {
    if (measures.par < 0) return 0;
    const double deadEnds = measures.deadEndRate[1];
    const double solutions =
        static_cast<double>(std::max<std::uint64_t>(1, measures.shortestSolutions));
    const double aha = 1 + 0.5 / (1 + std::log10(solutions));
    return measures.par * (1 + deadEnds) * (1.5 - measures.randomWinRate) * aha;
}

double playerDifficulty(const LevelMeasures& measures) {
    if (measures.par < 0) return 0;
    return std::log2(1 + measures.greedySwipes) + 0.5 * std::max(0, measures.counterIntuitiveSteps);
}
