#pragma once
// A level's graph of reachable states, for the measures: every state once, in breadth-first
// order, with its swipes that move as edges, and what is read from it.
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/logical_board.h"

struct StateGraph {
    std::vector<std::uint32_t> depth;
    std::vector<char> solved;
    std::vector<std::uint16_t> rightTiles;  // per state: tiles that carry their goal
    // Per state, and one past the last: its edges, sponge by sponge in the order of
    // allMoveDirections. A won state is where play ends, so it has none.
    std::vector<std::uint32_t> edgeBegin;
    std::vector<std::uint32_t> edges;  // target states
    std::uint32_t size() const { return static_cast<std::uint32_t>(depth.size()); }
};

// Nothing past maxStates. States `maxDepth` swipes from the start are kept but not expanded.
std::optional<StateGraph> exploreStates(const LogicalBoard& start, std::uint64_t maxStates,
                                        std::uint32_t maxDepth = UINT32_MAX);

// States from which some sequence of swipes still wins.
std::vector<char> winnableStates(const StateGraph& graph);

// Paths of `par` swipes from the start to a won state, up to `bound`.
std::uint64_t countShortestSolutions(const StateGraph& graph, int par, std::uint64_t bound);

// Over the shortest solutions, the fewest swipes that make fewer tiles right than another swipe
// from the same state would: the steps a player who follows the picture does not see.
int fewestCounterIntuitiveSteps(const StateGraph& graph, int par);
