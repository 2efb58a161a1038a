#include "analysis/measures/level_measures.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "analysis/solver/search_board.h"
#include "analysis/solver/solver.h"
#include "analysis/solver/state_table.h"

// Sections: the state graph; counting and winnability; random play; the score.

namespace {
// --- the state graph ---

// Every reachable state once, in breadth-first order, with its swipes that move as edges. A won
// state is where play ends, so it has none.
struct StateGraph {
    std::vector<std::uint32_t> depth;
    std::vector<char> solved;
    std::vector<std::uint32_t> edgeBegin;  // per state, and one past the last
    std::vector<std::uint32_t> edges;      // target states
    std::uint32_t size() const { return static_cast<std::uint32_t>(depth.size()); }
};

// States `maxDepth` swipes from the start are kept but not expanded.
std::optional<StateGraph> exploreStates(const LogicalBoard& start, std::uint64_t maxStates,
                                        std::uint32_t maxDepth = UINT32_MAX) {
    const SlideTable slides(start);
    SearchBoard board(start, slides);
    StateTable<> table(board.wordsPerKey());
    const std::size_t words = static_cast<std::size_t>(board.wordsPerKey());
    const std::size_t sponges = static_cast<std::size_t>(board.spongeCount());
    table.insert(board.key(), {});
    std::vector<std::uint64_t> keys(board.key().begin(), board.key().end());
    std::vector<std::uint32_t> places(board.places().begin(), board.places().end());
    StateGraph graph;
    graph.depth.push_back(0);
    graph.solved.push_back(board.isSolved());

    for (std::uint32_t s = 0; s < graph.size(); ++s) {
        graph.edgeBegin.push_back(static_cast<std::uint32_t>(graph.edges.size()));
        if (graph.solved[s] || graph.depth[s] >= maxDepth) continue;
        board.load({keys.data() + s * words, words}, {places.data() + s * sponges, sponges});
        for (int sponge = 0; sponge < board.spongeCount(); ++sponge)
            for (MOVE_DIRECTION direction : allMoveDirections) {
                if (!board.apply(sponge, direction)) continue;
                const StateTable<>::Insertion found = table.insert(board.key(), keys);
                if (found.inserted) {
                    if (table.size() > maxStates) return std::nullopt;
                    keys.insert(keys.end(), board.key().begin(), board.key().end());
                    places.insert(places.end(), board.places().begin(), board.places().end());
                    graph.depth.push_back(graph.depth[s] + 1);
                    graph.solved.push_back(board.isSolved());
                }
                graph.edges.push_back(found.index);
                board.undo();
            }
    }
    graph.edgeBegin.push_back(static_cast<std::uint32_t>(graph.edges.size()));
    return graph;
}

// --- counting and winnability ---

// States from which some sequence of swipes still wins: backwards from the won states.
std::vector<char> winnableStates(const StateGraph& graph) {
    std::vector<std::uint32_t> reverseBegin(graph.size() + 1, 0);
    for (std::uint32_t target : graph.edges) ++reverseBegin[target + 1];
    for (std::uint32_t s = 0; s < graph.size(); ++s) reverseBegin[s + 1] += reverseBegin[s];
    std::vector<std::uint32_t> sources(graph.edges.size());
    std::vector<std::uint32_t> fill(reverseBegin.begin(), reverseBegin.end() - 1);
    for (std::uint32_t s = 0; s < graph.size(); ++s)
        for (std::uint32_t e = graph.edgeBegin[s]; e < graph.edgeBegin[s + 1]; ++e)
            sources[fill[graph.edges[e]]++] = s;

    std::vector<char> winnable(graph.solved.begin(), graph.solved.end());
    std::vector<std::uint32_t> queue;
    for (std::uint32_t s = 0; s < graph.size(); ++s)
        if (winnable[s]) queue.push_back(s);
    for (std::size_t next = 0; next < queue.size(); ++next)
        for (std::uint32_t r = reverseBegin[queue[next]]; r < reverseBegin[queue[next] + 1]; ++r)
            if (!winnable[sources[r]]) {
                winnable[sources[r]] = 1;
                queue.push_back(sources[r]);
            }
    return winnable;
}

// Paths of `par` swipes from the start to a won state, along edges that go one layer deeper.
std::uint64_t countShortestSolutions(const StateGraph& graph, int par, std::uint64_t bound) {
    std::vector<std::uint64_t> ways(graph.size(), 0);
    ways[0] = 1;
    std::uint64_t total = 0;
    for (std::uint32_t s = 0; s < graph.size(); ++s) {
        if (ways[s] == 0) continue;
        if (graph.solved[s] && graph.depth[s] == static_cast<std::uint32_t>(par))
            total = std::min(bound, total + ways[s]);
        for (std::uint32_t e = graph.edgeBegin[s]; e < graph.edgeBegin[s + 1]; ++e)
            if (const std::uint32_t t = graph.edges[e]; graph.depth[t] == graph.depth[s] + 1)
                ways[t] = std::min(bound, ways[t] + ways[s]);
    }
    return total;
}

// --- random play ---

// std::mt19937_64 is fully specified and `below` uses no library distribution, so a seed gives
// the same figures everywhere.
class RandomPlayer {
public:
    RandomPlayer(const StateGraph& graph, std::uint64_t seed) : graph_(graph), engine_(seed) {}

    // The state after up to `swipes` random swipes that move a sponge; it stops early at a win
    // or where no swipe moves anything.
    std::uint32_t play(int swipes) {
        std::uint32_t state = 0;
        for (int i = 0; i < swipes && !graph_.solved[state]; ++i) {
            const std::uint32_t begin = graph_.edgeBegin[state];
            const std::uint32_t count = graph_.edgeBegin[state + 1] - begin;
            if (count == 0) break;
            state = graph_.edges[begin + static_cast<std::uint32_t>(engine_() % count)];
        }
        return state;
    }

private:
    const StateGraph& graph_;
    std::mt19937_64 engine_;
};

// Random play on the board itself, for levels whose graph is too large to keep.
class BoardPlayer {
public:
    BoardPlayer(const LogicalBoard& start, std::uint64_t seed)
        : slides_(start),
          board_(start, slides_),
          startKey_(board_.key().begin(), board_.key().end()),
          startPlaces_(board_.places().begin(), board_.places().end()),
          engine_(seed) {}

    // Up to `swipes` random swipes that move a sponge, stopping early at a win or where no
    // swipe moves anything; the swipes played, and whether they won.
    std::vector<SpongeMove> play(int swipes, bool& won) {
        board_.load(startKey_, startPlaces_);
        std::vector<SpongeMove> played;
        for (int i = 0; i < swipes && !board_.isSolved(); ++i) {
            moving_.clear();
            for (int sponge = 0; sponge < board_.spongeCount(); ++sponge)
                for (MOVE_DIRECTION direction : allMoveDirections)
                    if (board_.apply(sponge, direction)) {
                        moving_.push_back({sponge, direction});
                        board_.undo();
                    }
            if (moving_.empty()) break;
            const SpongeMove swipe = moving_[engine_() % moving_.size()];
            board_.apply(swipe.sponge, swipe.direction);
            played.push_back(swipe);
        }
        won = board_.isSolved();
        return played;
    }
    // The state the last play ended in.
    std::vector<std::uint64_t> key() const { return {board_.key().begin(), board_.key().end()}; }

private:
    SlideTable slides_;
    SearchBoard board_;
    std::vector<std::uint64_t> startKey_;
    std::vector<std::uint32_t> startPlaces_;
    std::vector<SpongeMove> moving_;
    std::mt19937_64 engine_;
};

double share(int count, int of) {
    return of > 0 ? static_cast<double>(count) / of : 0;
}
}  // namespace

namespace {
void measureOnGraph(const StateGraph& graph, const MeasureOptions& options,
                    LevelMeasures& measures) {
    measures.states = graph.size();
    for (std::uint32_t s = 0; s < graph.size(); ++s)
        if (graph.solved[s]) {
            measures.par = static_cast<int>(graph.depth[s]);
            break;  // breadth-first: the first won state is the shallowest
        }
    if (measures.par >= 0)
        measures.shortestSolutions =
            countShortestSolutions(graph, measures.par, options.solutionCountBound);

    const std::vector<char> winnable = winnableStates(graph);
    measures.winnableShare =
        share(static_cast<int>(std::count(winnable.begin(), winnable.end(), 1)),
              static_cast<int>(graph.size()));
    RandomPlayer player(graph, options.seed);
    for (std::size_t i = 0; i < deadEndStartLengths.size(); ++i) {
        int dead = 0;
        for (int p = 0; p < options.randomPlays; ++p)
            dead += !winnable[player.play(deadEndStartLengths[i])];
        measures.deadEndRate[i] = share(dead, options.randomPlays);
    }
    int wins = 0;
    for (int p = 0; p < options.randomPlays; ++p)
        wins += graph.solved[player.play(options.randomPlayLength)] != 0;
    measures.randomWinRate = share(wins, options.randomPlays);
}

// The graph is too large to keep: the solver answers for each random start instead, and the
// shortest solutions are counted on the layers up to par alone.
bool measureBySolving(const LogicalBoard& start, const MeasureOptions& options,
                      LevelMeasures& measures) {
    const SolveOptions limits{options.maxStates, 0};
    const SolveResult result = solve(start, limits);
    if (result.status == SolveStatus::Unknown) return false;
    measures.par =
        result.status == SolveStatus::Solved ? static_cast<int>(result.moves.size()) : -1;
    measures.states = result.states;
    measures.winnableShare = -1;
    if (measures.par >= 0)
        if (const auto layers =
                exploreStates(start, options.maxStates, static_cast<std::uint32_t>(measures.par)))
            measures.shortestSolutions =
                countShortestSolutions(*layers, measures.par, options.solutionCountBound);

    BoardPlayer player(start, options.seed);
    // Random starts often end in the same state (a first swipe has only a few): each is solved
    // once.
    std::map<std::vector<std::uint64_t>, SolveStatus> solvedStarts;
    for (std::size_t i = 0; i < deadEndStartLengths.size(); ++i) {
        int dead = 0;
        for (int p = 0; p < options.randomPlays; ++p) {
            bool won = false;
            const std::vector<SpongeMove> swipes = player.play(deadEndStartLengths[i], won);
            if (won) continue;
            auto [known, isNew] = solvedStarts.try_emplace(player.key(), SolveStatus::Unknown);
            if (isNew) {
                LogicalBoard board = start;
                for (const SpongeMove& swipe : swipes)
                    board.applySwipe(swipe.sponge, swipe.direction);
                known->second = solve(board, limits).status;
            }
            dead += known->second == SolveStatus::Unsolvable;
            measures.unknownStarts += known->second == SolveStatus::Unknown;
        }
        measures.deadEndRate[i] = share(dead, options.randomPlays);
    }
    int wins = 0;
    for (int p = 0; p < options.randomPlays; ++p) {
        bool won = false;
        player.play(options.randomPlayLength, won);
        wins += won;
    }
    measures.randomWinRate = share(wins, options.randomPlays);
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
