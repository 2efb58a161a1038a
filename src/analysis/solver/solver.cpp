#include "analysis/solver/solver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "analysis/solver/dead_end_check.h"
#include "analysis/solver/search_board.h"
#include "analysis/solver/state_table.h"

// The search keeps no boards for its frontier (that would cost a board per state). It keeps the
// tree of first arrivals instead: each state's parent and swipe, with its children in one run of
// indexes. To expand the next layer it walks that tree from the start, replaying one swipe per
// edge on a stack of boards, and drops subtrees that stopped growing, so each layer's walk costs
// little more than the layer itself.

namespace {
constexpr std::uint64_t kMemoryBudget = std::uint64_t{1} << 30;
constexpr std::uint64_t kTreeNodeBytes = 16;
// Set on a tree node's move when its state is proven dead: it is never expanded.
constexpr std::uint32_t kDeadMove = 1u << 31;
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
    move &= ~kDeadMove;
    return {static_cast<int>(move / 4), static_cast<MOVE_DIRECTION>(move % 4)};
}

// What a search needs of the level, worked out once before the key's width picks the search.
struct LevelTables {
    explicit LevelTables(const LogicalBoard& start)
        : slides(start), board(start, slides), deadEnds(start, slides) {}
    SlideTable slides;
    SearchBoard board;
    DeadEndCheck deadEnds;
};

// W: the words per key, or 0 for keys too wide to be worth a search of their own.
template <int W>
class Search {
public:
    Search(const LogicalBoard& start, LevelTables& level, const SolveOptions& options)
        : start_(start),
          board_(level.board),
          deadEnds_(level.deadEnds),
          table_(board_.wordsPerKey()),
          started_(std::chrono::steady_clock::now()),
          timeout_(options.timeoutSeconds),
          progress_(options.progress),
          prune_(options.pruneDeadEnds && deadEnds_.enabled()) {
        // A slot is the key and its index; the table is at most half full.
        const std::uint64_t perState =
            (static_cast<std::uint64_t>(board_.wordsPerKey()) + 1) * 8 * 2 + kTreeNodeBytes;
        maxStates_ = std::min({options.maxStates, kMemoryBudget / perState,
                               std::uint64_t{std::numeric_limits<std::uint32_t>::max() - 1}});
        maxStates_ = std::max<std::uint64_t>(maxStates_, 1);
    }

    SolveResult run() {
        SolveResult result;
        insert(0, 0, board_.key().data(), table_.prefetch(board_.key().data()));
        if (board_.isSolved()) {
            result.status = SolveStatus::Solved;
        } else if (isDead(board_.key().data(), board_.places(), board_.oneMoveSpent())) {
            result.status = SolveStatus::Unsolvable;
        } else {
            searchLayers();
            result.status = solvedNode_ ? SolveStatus::Solved
                            : limitHit_ ? SolveStatus::Unknown
                                        : SolveStatus::Unsolvable;
        }
        result.states = table_.size();
        result.timedOut = timedOut_;
        if (result.status != SolveStatus::Solved) result.noSolutionWithin = frontierDepth_;
        if (solvedNode_) result.moves = pathTo(*solvedNode_);
        if (result.status == SolveStatus::Unsolvable) result.unreachableTiles = unpaintedTiles();
        return result;
    }

private:
    struct Child {
        std::uint32_t move;
        std::uint32_t stop;  // the sponge's place after the swipe
        std::uint64_t hash;
        bool solved;
    };
    struct Frame {
        std::uint32_t node;
        std::uint32_t nextChild;
        bool produced;  // some state below it was new in this layer
    };

    void searchLayers() {
        for (int depth = 0; !solvedNode_ && !limitHit_; ++depth) {
            const std::uint32_t before = table_.size();
            frontierDepth_ = depth;
            if (progress_) progress_(table_.size(), depth + 1);
            walkToFrontier();
            if (table_.size() == before) return;  // nothing new: every reachable state is seen
        }
    }

    // The board follows the walk: a swipe is applied on the way down and undone on the way up.
    void walkToFrontier() {
        if (frontierDepth_ == 0) {
            expand(0);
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
            if (nodes_[child].move & kDeadMove) continue;

            const SpongeMove swipe = decodeMove(nodes_[child].move);
            board_.apply(swipe.sponge, swipe.direction);
            if (childIsFrontier) {
                if (expand(child)) frame.produced = true;
                board_.undo();
            } else {
                stack.push_back({child, nodes_[child].childBegin, false});
            }
        }
        // A walk cut short by a limit leaves its swipes applied; nothing reads the board after.
    }

    // Ends a node's walk; a subtree that made nothing new will make nothing later either.
    void finish(std::vector<Frame>& stack) {
        const Frame done = stack.back();
        stack.pop_back();
        if (!done.produced) nodes_[done.node].childEnd = nodes_[done.node].childBegin;
        if (!stack.empty()) {
            stack.back().produced |= done.produced;
            board_.undo();
        }
    }

    // Reads every swipe's key first and starts loading their table slots, then inserts them in
    // the same order: the answer is unchanged, the memory waits overlap.
    bool expand(std::uint32_t node) {
        nodes_[node].childBegin = table_.size();
        const std::size_t words = W > 0 ? W : static_cast<std::size_t>(board_.wordsPerKey());
        children_.clear();
        childKeys_.resize(static_cast<std::size_t>(board_.spongeCount()) * 4 * words);
        for (int sponge = 0; sponge < board_.spongeCount(); ++sponge)
            for (MOVE_DIRECTION direction : allMoveDirections) {
                std::uint64_t* key = childKeys_.data() + children_.size() * words;
                const std::uint32_t stop = board_.template childKey<W>(sponge, direction, key);
                if (stop == SearchBoard::noMove) continue;
                children_.push_back({encodeMove(sponge, direction), stop, table_.prefetch(key),
                                     board_.isSolved(key)});
            }
        for (std::size_t c = 0; c < children_.size() && !stopped(); ++c) {
            const Child& child = children_[c];
            const std::uint64_t* key = childKeys_.data() + c * words;
            if (!insert(node, child.move, key, child.hash)) continue;
            if (child.solved)
                solvedNode_ = table_.size() - 1;
            else if (prune_ && isDeadAfter(child, key))
                nodes_.back().move |= kDeadMove;
        }
        nodes_[node].childEnd = table_.size();
        return nodes_[node].childEnd > nodes_[node].childBegin;
    }

    bool isDeadAfter(const Child& child, const std::uint64_t* key) {
        const int sponge = decodeMove(child.move).sponge;
        childPlaces_.assign(board_.places().begin(), board_.places().end());
        childPlaces_[sponge] = child.stop;
        return isDead(key, childPlaces_, board_.oneMoveSpent() || sponge == board_.oneMoveSponge());
    }

    bool isDead(const std::uint64_t* key, std::span<const std::uint32_t> places, bool spent) {
        if (!prune_ || !deadEnds_.isDead(key, places, spent)) return false;
        pruned_ = true;
        return true;
    }

    // Adds a state reached from `parent` by `move`; false when it was seen before.
    bool insert(std::uint32_t parent, std::uint32_t move, const std::uint64_t* key,
                std::uint64_t hash) {
        if (!table_.insert(key, hash).inserted) return false;
        nodes_.push_back({parent, move, 0, 0});
        checkLimits();
        return true;
    }

    void checkLimits() {
        if (table_.size() >= maxStates_) limitHit_ = true;
        if (progress_ && table_.size() % progressInterval == 0)
            progress_(table_.size(), frontierDepth_ + 1);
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

    // What the search painted is exact only when it saw every reachable state; after pruning,
    // a tile counts as unreachable only when the dead-end estimate cannot reach it either.
    std::vector<GridCell> unpaintedTiles() const {
        std::vector<std::uint64_t> reached(board_.paintedTiles().begin(),
                                           board_.paintedTiles().end());
        if (pruned_)
            for (int t = 0; t < board_.tileCount(); ++t)
                if (deadEnds_.canReach(t)) reached[t / 64] |= std::uint64_t{1} << (t % 64);
        std::vector<GridCell> cells;
        for (int t = 0; t < board_.tileCount(); ++t)
            if (!((reached[t / 64] >> (t % 64)) & 1u)) cells.push_back(start_.tiles()[t].cell);
        return cells;
    }

    const LogicalBoard& start_;
    SearchBoard& board_;
    const DeadEndCheck& deadEnds_;
    StateTable<W> table_;
    std::vector<TreeNode> nodes_;
    std::vector<Child> children_;  // of the node being expanded, in swipe order
    std::vector<std::uint64_t> childKeys_;
    std::vector<std::uint32_t> childPlaces_;
    std::chrono::steady_clock::time_point started_;
    double timeout_;
    std::function<void(std::uint64_t, int)> progress_;
    bool prune_;
    std::uint64_t maxStates_ = 0;
    int frontierDepth_ = 0;
    std::optional<std::uint32_t> solvedNode_;
    bool limitHit_ = false;
    bool timedOut_ = false;
    bool pruned_ = false;
};
}  // namespace

SolveResult solve(const LogicalBoard& start, const SolveOptions& options) {
    LevelTables level(start);
    switch (level.board.wordsPerKey()) {
        case 1:
            return Search<1>(start, level, options).run();
        case 2:
            return Search<2>(start, level, options).run();
        case 3:
            return Search<3>(start, level, options).run();
        case 4:
            return Search<4>(start, level, options).run();
        default:
            return Search<0>(start, level, options).run();
    }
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
