/*
 * Builds the reachable states as flat arrays indexed by state, breadth-first from the start at
 * index 0, and derives figures from those arrays alone. The edges of state s lie from edgeBegin[s]
 * up to edgeBegin[s + 1]. The search for winnable states walks the edges backwards. The two passes
 * over shortest solutions go forward once in index order, which is enough because a state's
 * predecessors one layer up have lower indices.
 */
#include "analysis/measures/state_graph.h"

#include <algorithm>

#include "analysis/solver/search_board.h"
#include "analysis/solver/state_table.h"

std::optional<StateGraph> exploreStates(const LogicalBoard& start, std::uint64_t maxStates,
                                        std::uint32_t maxDepth) {
    const SlideTable slides(start);
    SearchBoard board(start, slides);
    StateTable<> table(board.wordsPerKey());
    const std::size_t words = static_cast<std::size_t>(board.wordsPerKey());
    const std::size_t sponges = static_cast<std::size_t>(board.spongeCount());
    table.insert(board.key(), {});
    std::vector<std::uint64_t> keys(board.key().begin(), board.key().end());
    std::vector<std::uint32_t> places(board.places().begin(), board.places().end());
    StateGraph graph;
    // Reads the board as it stands, so it must run while the swipe that led to the state is still
    // applied, before the undo.
    const auto keep = [&](std::uint32_t depth) {
        graph.depth.push_back(depth);
        graph.solved.push_back(board.isSolved());
        graph.rightTiles.push_back(
            static_cast<std::uint16_t>(board.rightTiles(board.key().data())));
    };
    keep(0);

    // The graph is its own queue: size() grows as new states are kept, and the loop ends once each
    // kept state has been visited.
    for (std::uint32_t s = 0; s < graph.size(); ++s) {
        graph.edgeBegin.push_back(static_cast<std::uint32_t>(graph.edges.size()));
        // edgeBegin was already pushed, so a state skipped here has an empty edge range rather
        // than a missing one.
        if (graph.solved[s] || graph.depth[s] >= maxDepth) continue;
        board.load({keys.data() + s * words, words}, {places.data() + s * sponges, sponges});
        for (int sponge = 0; sponge < board.spongeCount(); ++sponge)
            for (MOVE_DIRECTION direction : allMoveDirections) {
                if (!board.apply(sponge, direction)) continue;
                const StateTable<>::Insertion found = table.insert(board.key(), keys);
                if (found.inserted) {
                    // Checked only when a new state turns up: a graph of exactly maxStates states
                    // is kept, one more state gives up the whole graph.
                    if (table.size() > maxStates) return std::nullopt;
                    keys.insert(keys.end(), board.key().begin(), board.key().end());
                    places.insert(places.end(), board.places().begin(), board.places().end());
                    keep(graph.depth[s] + 1);
                }
                // Known targets get an edge too. Two swipes that lead to the same state stay two
                // edges, so solutions are counted as swipe sequences.
                graph.edges.push_back(found.index);
                board.undo();
            }
    }
    graph.edgeBegin.push_back(static_cast<std::uint32_t>(graph.edges.size()));
    return graph;
}

// Backwards from the won states.
std::vector<char> winnableStates(const StateGraph& graph) {
    // Groups the edges by target with a counting sort. With three states and edges 0 to 2 and 1 to
    // 2, reverseBegin becomes 0, 0, 0, 2, and the sources of state 2 fill slots 0 and 1.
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

// Along edges that go one layer deeper: breadth-first order is then an order of the paths.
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

int fewestCounterIntuitiveSteps(const StateGraph& graph, int par) {
    constexpr int unreached = INT32_MAX;
    std::vector<int> fewest(graph.size(), unreached);
    fewest[0] = 0;
    int best = unreached;
    for (std::uint32_t s = 0; s < graph.size(); ++s) {
        if (fewest[s] == unreached) continue;
        if (graph.solved[s] && graph.depth[s] == static_cast<std::uint32_t>(par))
            best = std::min(best, fewest[s]);
        // The best count is taken over all swipes, also those that lead back or sideways. If the
        // swipes give 4 and 6 right tiles, a step to the state with 4 costs one and a step to the
        // one with 6 costs nothing.
        int mostRight = 0;
        for (std::uint32_t e = graph.edgeBegin[s]; e < graph.edgeBegin[s + 1]; ++e)
            mostRight = std::max<int>(mostRight, graph.rightTiles[graph.edges[e]]);
        for (std::uint32_t e = graph.edgeBegin[s]; e < graph.edgeBegin[s + 1]; ++e)
            if (const std::uint32_t t = graph.edges[e]; graph.depth[t] == graph.depth[s] + 1)
                fewest[t] = std::min(fewest[t], fewest[s] + (graph.rightTiles[t] < mostRight));
    }
    return best == unreached ? -1 : best;
}
