#include "analysis/solver/solver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "analysis/solver/dead_end_check.h"
#include "analysis/solver/known_wins.h"
#include "analysis/solver/search_board.h"
#include "analysis/solver/state_set.h"

// The frontier is the seen set's insertion order: breadth-first, each layer is a run of indexes
// that the one before it inserted. Each state keeps its key, its sponges' places in document
// order (which swipe moves which sponge) and its first arrival, so expanding it is loading it,
// and a solution is read back along the arrivals.

namespace {
constexpr std::uint32_t kClockInterval = 1024;
// States expanded before their children are inserted: the children's slots in the seen set load
// while the others' keys are read, so the memory waits overlap. Wide keys take fewer, so that a
// batch's children keep within an eighth of the memory budget.
constexpr std::uint32_t kBatchStates = 32;

struct Arrival {
    std::uint32_t parent;
    std::uint32_t move;  // sponge * 4 + direction
};

// Per state, in insertion order. One is kept for a next search, up to this many bytes of room:
// fresh memory costs a page fault per page, reused memory nothing. Room is reserved for
// up to a million states at once (address space only, until used), so that growing never copies
// the states into fresh pages: threads that fault pages in at once wait on each other.
constexpr std::size_t kSpareFrontierBytes = std::size_t{1} << 27;
constexpr std::uint64_t kReservedStates = sizeof(void*) >= 8 ? std::uint64_t{1} << 20 : 0;
struct Frontier {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> places;
    std::vector<Arrival> arrivals;

    std::size_t bytes() const {
        return keys.capacity() * sizeof(keys[0]) + places.capacity() * sizeof(places[0]) +
               arrivals.capacity() * sizeof(arrivals[0]);
    }
    void reserve(std::uint64_t states, std::size_t words, std::size_t sponges) {
        keys.reserve(states * words);
        places.reserve(states * sponges);
        arrivals.reserve(states);
    }
};
// Frontiers wait on one shelf for the next search of any thread, at most one for each CPU, the
// smallest going first.
class FrontierShelf {
public:
    Frontier take() {
        std::lock_guard lock(mutex_);
        if (frontiers_.empty()) return {};
        const auto largest = std::max_element(
            frontiers_.begin(), frontiers_.end(),
            [](const Frontier& a, const Frontier& b) { return a.bytes() < b.bytes(); });
        Frontier frontier = std::move(*largest);
        frontiers_.erase(largest);
        frontier.keys.clear();
        frontier.places.clear();
        frontier.arrivals.clear();
        return frontier;
    }
    void give(Frontier& frontier) {
        if (frontier.bytes() > kSpareFrontierBytes || frontier.bytes() == 0) return;
        std::lock_guard lock(mutex_);
        frontiers_.push_back(std::move(frontier));
        if (frontiers_.size() <= std::max(1u, std::thread::hardware_concurrency())) return;
        frontiers_.erase(std::min_element(
            frontiers_.begin(), frontiers_.end(),
            [](const Frontier& a, const Frontier& b) { return a.bytes() < b.bytes(); }));
    }

private:
    std::mutex mutex_;
    std::vector<Frontier> frontiers_;
};
FrontierShelf frontierShelf;

std::uint32_t encodeMove(int sponge, MOVE_DIRECTION direction) {
    return static_cast<std::uint32_t>(sponge) * 4 + static_cast<std::uint32_t>(direction);
}

SpongeMove decodeMove(std::uint32_t move) {
    return {static_cast<int>(move / 4), static_cast<MOVE_DIRECTION>(move % 4)};
}

using SteadyClock = std::chrono::steady_clock;
}  // namespace

// What a search needs of the level, worked out once before the key's width picks the search.
struct SlicedSolve::LevelTables {
    // The board and the dead-end check are built only when their tables fit the budget. Their
    // making counts in the search's time: past the deadline the dead-end check is left off.
    LevelTables(const LogicalBoard& start, std::uint64_t budget, DeadEndCheck::Deadline deadline)
        : slides(start) {
        const SteadyClock::time_point started = SteadyClock::now();
        bytes = SearchBoard::tableBytes(start, slides);
        if (bytes >= budget) return;
        board.emplace(start, slides);
        deadEnds.emplace(start, slides, deadline);
        buildTime = SteadyClock::now() - started;
        // The dead-end check's reach and losses: some bytes per sponge and place.
        if (deadEnds->enabled())
            bytes += std::uint64_t{slides.placeCount()} *
                     static_cast<std::uint64_t>(board->spongeCount()) * 5;
    }
    bool fits() const { return board.has_value(); }

    SlideTable slides;
    std::optional<SearchBoard> board;
    std::optional<DeadEndCheck> deadEnds;
    std::uint64_t bytes = 0;
    SteadyClock::duration buildTime{};
};

// What SlicedSolve runs: a search of one key width, resumed batch by batch.
class SlicedSolve::Slices {
public:
    virtual ~Slices() = default;
    // Searches until `until` (never, when empty); true once the search is over.
    virtual bool searchUntil(std::optional<SteadyClock::time_point> until) = 0;
    virtual SolveResult result() const = 0;
};

namespace {
using LevelTables = SlicedSolve::LevelTables;

// W: the words per key, or 0 for keys too wide to be worth a search of their own.
template <int W>
class Search final : public SlicedSolve::Slices {
public:
    Search(const LogicalBoard& start, LevelTables& level, const SolveOptions& options)
        : start_(start),
          board_(*level.board),
          deadEnds_(*level.deadEnds),
          seen_(board_.wordsPerKey()),
          frontier_(frontierShelf.take()),
          timeout_(options.timeoutSeconds),
          progress_(options.progress),
          knownWins_(options.knownWins && options.knownWins->wordsPerKey() == board_.wordsPerKey()
                         ? options.knownWins
                         : nullptr),
          prune_(options.pruneDeadEnds && deadEnds_.enabled()) {
        spentBefore_ = level.buildTime;  // the level's tables count in the time limit
        // A slot is a key and the set is at most half full; the frontier keeps the key again,
        // the places and the arrival.
        const auto words = static_cast<std::uint64_t>(board_.wordsPerKey());
        const auto sponges = static_cast<std::uint64_t>(board_.spongeCount());
        const std::uint64_t perState = words * 8 * 2 + words * 8 + sponges * 4 + sizeof(Arrival);
        const std::uint64_t perChildren = sponges * 4 * (words * 8 + sizeof(Child));
        const std::uint64_t budget = options.maxMemoryBytes;
        batchStates_ = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(
            budget / 8 / std::max<std::uint64_t>(perChildren, 1), 1, kBatchStates));
        const std::uint64_t fixed = level.bytes + seen_.bytes() + batchStates_ * perChildren;
        if (fixed >= budget) {
            outOfMemory_ = limitHit_ = true;
            return;
        }
        maxStates_ = std::min({options.maxStates, (budget - fixed) / perState,
                               std::uint64_t{std::numeric_limits<std::uint32_t>::max() - 1}});
        if (maxStates_ < options.maxStates) memoryBoundStates_ = true;
        maxStates_ = std::max<std::uint64_t>(maxStates_, 1);
        frontier_.reserve(std::min(maxStates_ + 1, kReservedStates), words,
                          static_cast<std::size_t>(sponges));
    }

    ~Search() override { frontierShelf.give(frontier_); }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    bool searchUntil(std::optional<SteadyClock::time_point> until) override {
        sliceStarted_ = SteadyClock::now();
        const bool over = searchSlice(until);
        spentBefore_ += SteadyClock::now() - sliceStarted_;
        return over;
    }

    SolveResult result() const override {
        SolveResult result;
        result.status = status_;
        result.states = seen_.size();
        result.timedOut = timedOut_;
        result.outOfMemory = outOfMemory_;
        if (result.status != SolveStatus::Solved) result.noSolutionWithin = frontierDepth_;
        if (solvedNode_) result.moves = pathTo(*solvedNode_);
        if (result.status == SolveStatus::Unsolvable) result.unreachableTiles = unpaintedTiles();
        return result;
    }

private:
    struct Child {
        std::uint32_t parent;
        std::uint32_t move;
        std::uint32_t stop;  // the sponge's place after the swipe
        std::uint64_t hash;
    };

    bool searchSlice(std::optional<SteadyClock::time_point> until) {
        if (outOfMemory_) return over(SolveStatus::Unknown);
        if (seen_.size() == 0) {
            checkClock();  // the level's tables may have taken the time already
            if (limitHit_) return over(SolveStatus::Unknown);
            const std::uint64_t* key = board_.key().data();
            insert({0, 0, 0, seen_.prefetch(key)}, key);
            if (wins(board_.key().data())) return over(SolveStatus::Solved);
            if (isDead(board_.key().data(), board_.places(), board_.oneMoveSpent()))
                return over(SolveStatus::Unsolvable);
        }
        if (!searchLayers(until)) return false;
        return over(solvedNode_ ? SolveStatus::Solved
                    : limitHit_ ? SolveStatus::Unknown
                                : SolveStatus::Unsolvable);
    }

    bool over(SolveStatus status) {
        status_ = status;
        return true;
    }

    // Layer by layer, a batch of states at a time; false when `until` came first.
    bool searchLayers(std::optional<SteadyClock::time_point> until) {
        while (!stopped()) {
            if (next_ == layerEnd_) {
                if (seen_.size() == layerEnd_) return true;  // every reachable state is seen
                layerEnd_ = seen_.size();
                frontierDepth_ = ++depth_;
                if (progress_) progress_(seen_.size(), depth_ + 1);
            }
            const std::uint32_t first = next_;
            next_ = std::min(layerEnd_, first + batchStates_);
            expand(first, next_);
            checkClock();
            if (until && SteadyClock::now() >= *until) return stopped();
        }
        return true;
    }

    // Reads the keys of every swipe of states [first, last) and starts loading their slots in the
    // seen set, then inserts them in the same order: the answer is as if one by one. A state
    // proven dead is counted but not expanded; it is tested as it comes up for expansion, so the
    // states of the last layer, most of a search, are never tested.
    void expand(std::uint32_t first, std::uint32_t last) {
        const std::size_t words = W > 0 ? W : static_cast<std::size_t>(board_.wordsPerKey());
        const auto sponges = static_cast<std::size_t>(board_.spongeCount());
        // Room for four swipes a sponge of every state, filled in order.
        children_.resize((last - first) * sponges * 4);
        childKeys_.resize(children_.size() * words);
        std::size_t children = 0;
        swipes_.resize(sponges * 4);
        for (std::uint32_t state = first; state < last; ++state) {
            const std::span<const std::uint32_t> places(frontier_.places.data() + state * sponges,
                                                        sponges);
            board_.load({frontier_.keys.data() + state * words, words}, places);
            const bool spent = board_.oneMoveSpent();
            if (state > 0 && isDead(board_.key().data(), places, spent)) continue;
            std::uint64_t* keys = childKeys_.data() + children * words;
            const int count = board_.template children<W>(keys, swipes_.data());
            for (int s = 0; s < count; ++s) {
                const SearchBoard::Swipe& swipe = swipes_[static_cast<std::size_t>(s)];
                const std::uint64_t* key = keys + static_cast<std::size_t>(s) * words;
                children_[children++] = {state, encodeMove(swipe.sponge, swipe.direction),
                                         swipe.stop, seen_.prefetch(key)};
            }
        }
        for (std::size_t c = 0; c < children && !stopped(); ++c) {
            const std::uint64_t* key = childKeys_.data() + c * words;
            if (!insert(children_[c], key)) continue;
            if (wins(key)) solvedNode_ = seen_.size() - 1;
        }
    }

    bool wins(const std::uint64_t* key) const {
        return board_.isSolved(key) || (knownWins_ && knownWins_->reached(key));
    }

    bool isDead(const std::uint64_t* key, std::span<const std::uint32_t> places, bool spent) {
        if (!prune_ || !deadEnds_.isDead(key, places, spent)) return false;
        pruned_ = true;
        return true;
    }

    // Adds the child's state, its places its parent's with the swipe's sponge moved; false
    // when it was seen before. The start, first in, takes the board's places as they are.
    bool insert(const Child& child, const std::uint64_t* key) {
        const bool mayGrow = growthFitsTheTime();
        if (!mayGrow && seen_.crowded()) {
            limitHit_ = timedOut_ = true;
            return false;
        }
        const bool grows = mayGrow && seen_.growsNext();
        const SteadyClock::time_point before =
            grows ? SteadyClock::now() : SteadyClock::time_point{};
        if (!seen_.insert(key, child.hash, mayGrow)) return false;
        if (grows)
            growthSecondsPerSlot_ =
                std::chrono::duration<double>(SteadyClock::now() - before).count() /
                static_cast<double>(seen_.slots());
        const std::size_t words = W > 0 ? W : static_cast<std::size_t>(board_.wordsPerKey());
        for (std::size_t w = 0; w < words; ++w) frontier_.keys.push_back(key[w]);
        const auto sponges = static_cast<std::size_t>(board_.spongeCount());
        std::vector<std::uint32_t>& places = frontier_.places;
        // Room first, so that the parent's places stay put while they are copied.
        if (places.capacity() < places.size() + sponges)
            places.reserve(std::max(places.capacity() * 2, places.size() + sponges));
        const bool isStart = frontier_.arrivals.empty();
        const std::uint32_t* from =
            isStart ? board_.places().data() : places.data() + child.parent * sponges;
        // Places are a few words: a plain loop beats a call to memmove.
        for (std::size_t k = 0; k < sponges; ++k) places.push_back(from[k]);
        if (!isStart) places[places.size() - sponges + decodeMove(child.move).sponge] = child.stop;
        frontier_.arrivals.push_back({child.parent, child.move});
        checkLimits();
        return true;
    }

    void checkLimits() {
        if (seen_.size() >= maxStates_) {
            limitHit_ = true;
            outOfMemory_ = memoryBoundStates_;
        }
        if (progress_ && seen_.size() % progressInterval == 0)
            progress_(seen_.size(), frontierDepth_ + 1);
        if (seen_.size() % kClockInterval == 0) checkClock();
    }

    // Time spent searching: a search in slices does not count the frames between them.
    double spentSeconds() const {
        return std::chrono::duration<double>(spentBefore_ + (SteadyClock::now() - sliceStarted_))
            .count();
    }

    // Between batches too: with wide keys a batch may add few states and take long.
    void checkClock() {
        if (timeout_ <= 0 || limitHit_) return;
        if (spentSeconds() >= timeout_) limitHit_ = timedOut_ = true;
    }

    // A growth of the seen set makes its slots again at once, a large level's in a good part of
    // a second. With less time left than the last growth's time per slot foretells, twice over
    // (large tables cost more per slot), the search goes on in the slots it has, until they are
    // crowded or the time is up.
    bool growthFitsTheTime() const {
        if (timeout_ <= 0 || !seen_.growsNext()) return true;
        const double growth =
            2 * growthSecondsPerSlot_ * static_cast<double>(seen_.slotsAfterGrowth());
        return timeout_ - spentSeconds() > growth;
    }

    bool stopped() const { return solvedNode_.has_value() || limitHit_; }

    std::vector<SpongeMove> pathTo(std::uint32_t node) const {
        std::vector<SpongeMove> moves;
        for (; node != 0; node = frontier_.arrivals[node].parent)
            moves.push_back(decodeMove(frontier_.arrivals[node].move));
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
    StateSet<W> seen_;
    Frontier frontier_;
    std::vector<Child> children_;  // of the states being expanded, in swipe order, and room
    std::vector<std::uint64_t> childKeys_;
    std::vector<SearchBoard::Swipe> swipes_;  // of the state being expanded
    SteadyClock::time_point sliceStarted_;
    SteadyClock::duration spentBefore_{};
    double growthSecondsPerSlot_ = 0;  // of the seen set's last growth
    std::uint32_t next_ = 0;           // the next state to expand
    std::uint32_t layerEnd_ = 0;       // past the layer being expanded
    int depth_ = -1;
    SolveStatus status_ = SolveStatus::Unknown;
    double timeout_;
    std::function<void(std::uint64_t, int)> progress_;
    const KnownWins* knownWins_;
    bool prune_;
    std::uint64_t maxStates_ = 0;
    std::uint32_t batchStates_ = kBatchStates;
    bool memoryBoundStates_ = false;  // the budget, not the option, set maxStates_
    bool outOfMemory_ = false;
    int frontierDepth_ = 0;
    std::optional<std::uint32_t> solvedNode_;
    bool limitHit_ = false;
    bool timedOut_ = false;
    bool pruned_ = false;
};
}  // namespace

SlicedSolve::SlicedSolve(const LogicalBoard& start, const SolveOptions& options)
    : start_(start), options_(options) {}

SlicedSolve::~SlicedSolve() = default;

bool SlicedSolve::runFor(double seconds) {
    if (result_) return true;
    std::optional<SteadyClock::time_point> until;
    if (seconds > 0)
        until = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                         std::chrono::duration<double>(seconds));
    if (!slices_) {
        DeadEndCheck::Deadline deadline;
        if (options_.timeoutSeconds > 0)
            deadline =
                SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                         std::chrono::duration<double>(options_.timeoutSeconds));
        level_ = std::make_unique<LevelTables>(start_, options_.maxMemoryBytes, deadline);
        if (!level_->fits()) {
            level_.reset();
            result_ = SolveResult{};
            result_->outOfMemory = true;
            return true;
        }
        slices_ = searchFor(*level_);
    }
    if (!slices_->searchUntil(until)) return false;
    result_ = slices_->result();
    slices_.reset();  // its memory goes at once, not with the search
    level_.reset();
    return true;
}

std::unique_ptr<SlicedSolve::Slices> SlicedSolve::searchFor(LevelTables& level) const {
    switch (level.board->wordsPerKey()) {
        case 1:
            return std::make_unique<Search<1>>(start_, level, options_);
        case 2:
            return std::make_unique<Search<2>>(start_, level, options_);
        case 3:
            return std::make_unique<Search<3>>(start_, level, options_);
        case 4:
            return std::make_unique<Search<4>>(start_, level, options_);
        default:
            return std::make_unique<Search<0>>(start_, level, options_);
    }
}

SolveResult solve(const LogicalBoard& start, const SolveOptions& options) {
    SlicedSolve search(start, options);
    search.runFor(0);
    return *search.result();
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
