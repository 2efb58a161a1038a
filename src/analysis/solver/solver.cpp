#include "analysis/solver/solver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "analysis/solver/state_codec.h"
#include "analysis/solver/state_table.h"

// The search keeps no boards for its frontier (that would cost a board per state). It keeps the
// tree of first arrivals instead: each state's parent and swipe, with its children in one run of
// indexes. To expand the next layer it walks that tree from the start, replaying one swipe per
// edge on a stack of boards, and drops subtrees that stopped growing, so each layer's walk costs
// little more than the layer itself.

namespace {
constexpr std::uint64_t kMemoryBudget = std::uint64_t{1} << 30;
// Per state beyond its key: the tree node and the hash table's share.
constexpr std::uint64_t kStateOverhead = 32;
constexpr std::uint32_t kClockInterval = 1024;

struct TreeNode {
    std::uint32_t parent;
    std::uint32_t move;  // sponge * 4 + direction
    std::uint32_t childBegin;
    std::uint32_t childEnd;
};

std::uint32_t encodeMove(int sponge, MOVE_DIRECTION direction) {
    return static_cast<std::uint32_t>(sponge) * 4 + static_cast<std::uint32_t>(direction);
}

SpongeMove decodeMove(std::uint32_t move) {
    return {static_cast<int>(move / 4), static_cast<MOVE_DIRECTION>(move % 4)};
}

class Search {
public:
    Search(const LogicalBoard& start, const SolveOptions& options)
        : codec_(start),
          table_(codec_.wordsPerKey()),
          key_(static_cast<std::size_t>(codec_.wordsPerKey())),
          parentKey_(key_.size()),
          painted_(static_cast<std::size_t>(bitWords(codec_.tileCount())) + 1),
          started_(std::chrono::steady_clock::now()),
          timeout_(options.timeoutSeconds) {
        const std::uint64_t perState =
            static_cast<std::uint64_t>(codec_.wordsPerKey()) * 8 + kStateOverhead;
        maxStates_ = std::min({options.maxStates, kMemoryBudget / perState,
                               std::uint64_t{std::numeric_limits<std::uint32_t>::max() - 1}});
        maxStates_ = std::max<std::uint64_t>(maxStates_, 1);
        boards_.push_back(start);
    }

    SolveResult run() {
        SolveResult result;
        codec_.encode(boards_[0], key_, painted_);
        insert(0, 0);
        if (boards_[0].isSolved()) {
            result.status = SolveStatus::Solved;
        } else {
            searchLayers();
            result.status = solvedNode_ ? SolveStatus::Solved
                            : limitHit_ ? SolveStatus::Unknown
                                        : SolveStatus::Unsolvable;
        }
        result.states = table_.size();
        result.timedOut = timedOut_;
        if (solvedNode_) result.moves = pathTo(*solvedNode_);
        if (result.status == SolveStatus::Unsolvable) result.unreachableTiles = unpaintedTiles();
        return result;
    }

private:
    struct Frame {
        std::uint32_t node;
        std::uint32_t nextChild;
        bool produced;  // some state below it was new in this layer
    };

    void searchLayers() {
        for (int depth = 0; !solvedNode_ && !limitHit_; ++depth) {
            const std::uint32_t before = table_.size();
            frontierDepth_ = depth;
            if (static_cast<int>(boards_.size()) < depth + 2) boards_.push_back(boards_[0]);
            walkToFrontier();
            if (table_.size() == before) return;  // nothing new: every reachable state is seen
        }
    }

    void walkToFrontier() {
        if (frontierDepth_ == 0) {
            expand(0, 0);
            return;
        }
        std::vector<Frame> stack{{0, nodes_[0].childBegin, false}};
        while (!stack.empty() && !stopped()) {
            const int depth = static_cast<int>(stack.size()) - 1;
            Frame& frame = stack.back();
            if (frame.nextChild == nodes_[frame.node].childEnd) {
                finish(stack);
                continue;
            }
            const std::uint32_t child = frame.nextChild++;
            const bool childIsFrontier = depth + 1 == frontierDepth_;
            if (!childIsFrontier && nodes_[child].childBegin == nodes_[child].childEnd) continue;

            LogicalBoard& board = boards_[depth + 1];
            board = boards_[depth];
            const SpongeMove swipe = decodeMove(nodes_[child].move);
            board.applySwipe(swipe.sponge, swipe.direction);
            if (childIsFrontier) {
                if (expand(child, depth + 1)) frame.produced = true;
            } else {
                stack.push_back({child, nodes_[child].childBegin, false});
            }
        }
    }

    // Ends a node's walk; a subtree that made nothing new will make nothing later either.
    void finish(std::vector<Frame>& stack) {
        const Frame done = stack.back();
        stack.pop_back();
        if (!done.produced) nodes_[done.node].childEnd = nodes_[done.node].childBegin;
        if (!stack.empty()) stack.back().produced |= done.produced;
    }

    bool expand(std::uint32_t node, int depth) {
        const LogicalBoard& board = boards_[depth];
        LogicalBoard& next = boards_[depth + 1];
        const auto parentKey = table_.key(node);
        std::copy(parentKey.begin(), parentKey.end(), parentKey_.begin());
        nodes_[node].childBegin = table_.size();
        bool fresh = false;  // `next` still equals `board` in all a swipe depends on
        for (int sponge = 0; sponge < board.spongeCount() && !stopped(); ++sponge) {
            const GridCell from = board.spongeCells()[sponge];
            for (MOVE_DIRECTION direction : allMoveDirections) {
                if (!fresh) next = board;
                fresh = !next.applySwipe(sponge, direction);
                if (fresh) continue;
                codec_.encodeAfterSwipe(parentKey_, next, sponge, from, direction, key_, painted_);
                if (!insert(node, encodeMove(sponge, direction))) continue;
                if (next.isSolved()) solvedNode_ = table_.size() - 1;
                if (stopped()) break;
            }
        }
        nodes_[node].childEnd = table_.size();
        return nodes_[node].childEnd > nodes_[node].childBegin;
    }

    // Adds the state in key_, reached from `parent` by `move`; false when it was seen before.
    bool insert(std::uint32_t parent, std::uint32_t move) {
        if (!table_.insert(key_).inserted) return false;
        nodes_.push_back({parent, move, 0, 0});
        checkLimits();
        return true;
    }

    void checkLimits() {
        if (table_.size() >= maxStates_) limitHit_ = true;
        if (timeout_ > 0 && table_.size() % kClockInterval == 0) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started_;
            if (spent.count() >= timeout_) limitHit_ = timedOut_ = true;
        }
    }

    bool stopped() const { return solvedNode_.has_value() || limitHit_; }

    std::vector<SpongeMove> pathTo(std::uint32_t node) const {
        std::vector<SpongeMove> moves;
        for (; node != 0; node = nodes_[node].parent)
            moves.push_back(decodeMove(nodes_[node].move));
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

    std::vector<GridCell> unpaintedTiles() const {
        std::vector<GridCell> cells;
        const auto tiles = boards_[0].tiles();
        for (int t = 0; t < codec_.tileCount(); ++t)
            if (!((painted_[t / 64] >> (t % 64)) & 1u)) cells.push_back(tiles[t].cell);
        return cells;
    }

    StateCodec codec_;
    StateTable table_;
    std::vector<TreeNode> nodes_;
    std::vector<LogicalBoard> boards_;  // the walk's boards, one per depth
    std::vector<std::uint64_t> key_;
    std::vector<std::uint64_t> parentKey_;  // a copy: the table's keys move as it grows
    std::vector<std::uint64_t> painted_;    // tiles any seen state has painted
    std::chrono::steady_clock::time_point started_;
    double timeout_;
    std::uint64_t maxStates_ = 0;
    int frontierDepth_ = 0;
    std::optional<std::uint32_t> solvedNode_;
    bool limitHit_ = false;
    bool timedOut_ = false;
};
}  // namespace

SolveResult solve(const LogicalBoard& start, const SolveOptions& options) {
    return Search(start, options).run();
}

std::string_view statusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved:
            return "solved";
        case SolveStatus::Unsolvable:
            return "unsolvable";
        case SolveStatus::Unknown:
            return "unknown";
    }
    return "unknown";
}
