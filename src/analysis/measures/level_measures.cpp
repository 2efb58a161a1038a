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
#include "platform/core/job_pool.h"

namespace {
// A first try at a random start, before the proof by places.
constexpr std::uint64_t kQuickStartStates = 20'000;

double share(int count, int of) {
    return of > 0 ? static_cast<double>(count) / of : 0;
}

// What tells whether the state a random start ended in can still be won.
enum class Liveness { Live, Dead, Undecided };

// The random figures, in one order for both fields, so that a seed gives the same on both. The
// dead-end starts are all played first, each noted where it ends, and `decide` then answers for
// every one in that order: a field may decide them on several threads, and the engine draws the
// same numbers either way.
template <typename Note, typename Decide>
void playTheField(PlayField& field, const MeasureOptions& options, Note&& note, Decide&& decide,
                  LevelMeasures& measures) {
    std::mt19937_64 engine(options.seed);
    const auto starts = static_cast<std::size_t>(std::max(options.deadEndStarts, 0));
    for (std::size_t i = 0; i < deadEndStartLengths.size() * starts; ++i) {
        playRandomly(field, deadEndStartLengths[i / starts], engine);
        note();
    }
    const std::vector<Liveness> liveness = decide();
    for (std::size_t i = 0; i < deadEndStartLengths.size(); ++i) {
        const auto first = liveness.begin() + static_cast<std::ptrdiff_t>(i * starts);
        const auto last = first + static_cast<std::ptrdiff_t>(starts);
        measures.deadEndRate[i] =
            share(static_cast<int>(std::count(first, last, Liveness::Dead)), options.deadEndStarts);
        measures.undecidedRate[i] = share(
            static_cast<int>(std::count(first, last, Liveness::Undecided)), options.deadEndStarts);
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
    std::vector<Liveness> liveness;
    playTheField(
        field, options,
        [&] { liveness.push_back(winnable[field.state()] ? Liveness::Live : Liveness::Dead); },
        [&] { return liveness; }, measures);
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
    std::map<std::vector<std::uint64_t>, int> indexOf;
    struct DistinctStart {
        std::vector<SpongeMove> swipes;  // from the level's start
        // Of its places, from the level's search of them; empty when that was too large.
        std::span<const std::uint64_t> paintable;
    };
    std::vector<DistinctStart> unique;
    std::vector<int> startOf;  // per start, its distinct one; -1: won already
    const std::optional<LevelPaintableTiles> levelPaintable =
        LevelPaintableTiles::of(start, options.startStates);
    const auto note = [&] {
        if (field.solved()) {
            startOf.push_back(-1);
            return;
        }
        const auto [at, isNew] =
            indexOf.try_emplace(std::vector<std::uint64_t>(field.key().begin(), field.key().end()),
                                static_cast<int>(unique.size()));
        if (isNew)
            unique.push_back({field.played(), levelPaintable ? levelPaintable->find(field.key())
                                                             : std::span<const std::uint64_t>()});
        startOf.push_back(at->second);
    };
    const auto decideStart = [&](const DistinctStart& distinct) {
        LogicalBoard board = start;
        for (const SpongeMove& swipe : distinct.swipes)
            board.applySwipe(swipe.sponge, swipe.direction);
        // Most live starts come back to the solution soon; a dead one is often proven by the
        // places alone, far fewer than the states; the solver then has the rest.
        SolveStatus status = solve(board, quickLimits).status;
        if (status == SolveStatus::Unknown) {
            const bool loses = distinct.paintable.empty()
                                   ? losesATile(board, options.startStates) == true
                                   : losesATile(board, distinct.paintable);
            status = loses ? SolveStatus::Unsolvable : solve(board, startLimits).status;
        }
        return status == SolveStatus::Solved       ? Liveness::Live
               : status == SolveStatus::Unsolvable ? Liveness::Dead
                                                   : Liveness::Undecided;
    };
    const auto decide = [&] {
        std::vector<Liveness> verdicts(unique.size());
        const auto decideOne = [&](int i) {
            verdicts[static_cast<std::size_t>(i)] =
                decideStart(unique[static_cast<std::size_t>(i)]);
        };
        if (options.pool)
            options.pool->parallelFor(static_cast<int>(unique.size()), 1, decideOne);
        else
            for (int i = 0; i < static_cast<int>(unique.size()); ++i) decideOne(i);
        std::vector<Liveness> liveness;
        for (const int i : startOf)
            liveness.push_back(i < 0 ? Liveness::Live : verdicts[static_cast<std::size_t>(i)]);
        return liveness;
    };
    playTheField(field, options, note, decide, measures);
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
