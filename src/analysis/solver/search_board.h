#pragma once
// The solver's board: a flat state that is its own compact key, played by apply and undo. The key
// holds what the future depends on and nothing else: one bit per tile (bit t of word t / 64 is
// set when tile t carries its goal now), the sponges' places (identical sponges sorted, since
// swapping them changes no outcome) and whether the one-move sponge is spent, packed bit to bit;
// the key's last bit stays clear for the solver's seen set. A wrong tile's actual paint is
// forgotten on purpose: any later painter overwrites it, so only right or wrong matters.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/solver/slide_table.h"

class SearchBoard {
public:
    SearchBoard(const LogicalBoard& start, const SlideTable& slides);
    // About the bytes its tables take, known before they are built: a run prefix of the tile
    // words for every step of every slide, which grows with the cube of a square grid's side.
    static std::uint64_t tableBytes(const LogicalBoard& start, const SlideTable& slides);

    // What childKey returns when the sponge does not move.
    static constexpr std::uint32_t noMove = ~std::uint32_t{0};

    // The key of the logical board's swipe on this state, written to `child` (wordsPerKey words),
    // and the place the sponge stops on; noMove when it does not move. The board stays as it is.
    // W is the words per key when fixed at compile time, 0 when read from the board.
    template <int W>
    std::uint32_t childKey(int sponge, MOVE_DIRECTION direction, std::uint64_t* child);
    // A swipe that moves its sponge, and the place the sponge stops on.
    struct Swipe {
        int sponge;
        MOVE_DIRECTION direction;
        std::uint32_t stop;
    };
    // Every swipe that moves a sponge, sponge by sponge in the order of allMoveDirections: how
    // many, each in `swipes` and its key in `children`, one after another (room for four a
    // sponge). A search reads a state's children so, without playing and taking back each
    // swipe, and finds the sponges' blockers once for all of them.
    template <int W>
    int children(std::uint64_t* children, Swipe* swipes);
    // Plays the swipe; false, and nothing changed, when the sponge did not move.
    bool apply(int sponge, MOVE_DIRECTION direction);
    // Takes back the last swipe applied and not yet taken back.
    void undo();
    // Puts the board in a state met before: its key and its sponges' places in document order.
    // Swipes applied before can no longer be taken back.
    void load(std::span<const std::uint64_t> key, std::span<const std::uint32_t> places);
    std::span<const std::uint32_t> places() const { return places_; }

    std::span<const std::uint64_t> key() const { return {keys_.data() + top(), words_}; }
    int wordsPerKey() const { return static_cast<int>(words_); }
    int tileCount() const { return tileCount_; }
    int spongeCount() const { return static_cast<int>(places_.size()); }
    int oneMoveSponge() const { return oneMoveSponge_; }
    bool oneMoveSpent() const { return spent_; }
    bool isSolved() const { return isSolved(key().data()); }
    bool isSolved(const std::uint64_t* key) const {
        for (std::size_t w = 0; w < tileWords_; ++w)
            if ((key[w] & solvedTiles_[w]) != solvedTiles_[w]) return false;
        return true;
    }
    // How many tiles carry their goal in the state of this key.
    int rightTiles(const std::uint64_t* key) const {
        int right = 0;
        for (std::size_t w = 0; w < tileWords_; ++w)
            right += std::popcount(key[w] & solvedTiles_[w]);
        return right;
    }
    // Tiles painted by any swipe applied or read so far (and at the start), whatever the paint.
    std::span<const std::uint64_t> paintedTiles() const { return painted_; }

private:
    struct Group {
        std::size_t bit;           // where its places start in the key
        std::vector<int> members;  // sponges in document order
        std::size_t codes = 0;     // where its sorted place codes start in codes_
    };
    struct Undo {
        int sponge;
        std::uint32_t from;
    };

    // Per sponge and direction, the steps it can go before the nearest other sponge on its line.
    using FreeSteps = std::array<std::uint32_t, 4>;
    void findFreeSteps();
    // A slide with no other sponge in the way, and where its painted prefixes start in runTiles_.
    struct Run {
        SlideTable::Slide slide;
        std::uint32_t tiles;
    };
    // What a sponge's swipes write to a key.
    struct Mover {
        std::size_t goal;      // where its paint's goal tiles start in goalTiles_
        std::size_t placeBit;  // where its place lies in the key; kShared for a group's members
        std::uint64_t spent;   // the one-move flag in its word, for the one-move sponge; else 0
    };
    // What writing a child's key reads of the board.
    struct KeyWriting {
        const std::uint64_t* key;  // the state's
        const std::uint64_t* runTiles;
        const std::uint64_t* goalTiles;
        std::size_t words, tileWords, runWords, spentWord;
        unsigned placeBits;
    };
    KeyWriting keyWriting() const;
    template <int W>
    void writeChild(const KeyWriting& writing, int sponge, const Mover& mover, std::uint32_t from,
                    const Run& run, std::uint32_t steps, std::uint64_t* child,
                    std::uint64_t* painted) const;
    void sortCodes(const Group& group);
    void writeCodes(const Group& group, std::uint64_t* key) const;
    void writeMovedCodes(const Group& group, std::uint32_t from, std::uint32_t to,
                         std::uint64_t* key) const;
    void setPlace(int sponge, std::uint32_t place);
    void buildRuns(const LogicalBoard& start);
    std::size_t top() const { return undos_.size() * words_; }

    const SlideTable& slides_;
    std::size_t words_ = 0;
    // The key of the start, then the key after each applied swipe, as a stack.
    std::vector<std::uint64_t> keys_;
    std::vector<Undo> undos_;
    std::vector<std::uint64_t> painted_;
    std::vector<std::uint32_t> places_;  // per sponge, document order
    // Per sponge, its place's cell: a slide looks for blockers there without a lookup a sponge.
    std::vector<std::int32_t> spongeRows_, spongeCols_;
    std::vector<FreeSteps> free_;  // per sponge, for the state as it stands
    std::vector<Mover> movers_;    // per sponge
    // Per slide (place * 4 + direction) and steps taken, the tiles entered: a slide cut short by
    // a sponge paints a prefix of its run, so painting is a few word operations.
    std::vector<std::uint64_t> runTiles_;
    std::vector<Run> runs_;                 // per slide
    std::vector<std::uint64_t> goalTiles_;  // per paint id: the tiles whose goal it is
    std::vector<std::int32_t> placeRows_, placeCols_;
    std::vector<Group> groups_;  // in key order
    std::vector<int> groupOf_;
    static constexpr std::size_t kShared = ~std::size_t{0};
    std::vector<std::uint64_t> solvedTiles_;
    // Per group, its members' place codes sorted, as the key holds them; a single sponge's code
    // is read from its place instead.
    std::vector<std::uint32_t> codes_;
    std::size_t tileWords_ = 0;
    std::size_t spentBit_ = 0;
    std::size_t runWords_ = 1;  // words per run prefix and goal: the tile words, at least one
    unsigned placeBits_ = 1;
    int tileCount_ = 0;
    int oneMoveSponge_ = -1;
    bool spent_ = false;
};

inline std::size_t bitWords(std::size_t bits) {
    return (bits + 63) / 64;
}

// `width` bits (1 to 64) of `value` at bit `bit` of the key: at most two words change.
inline void writeKeyBits(std::uint64_t* key, std::size_t bit, unsigned width, std::uint64_t value) {
    const unsigned shift = bit % 64;
    const std::uint64_t mask = width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    std::uint64_t& first = key[bit / 64];
    first = (first & ~(mask << shift)) | (value << shift);
    if (shift + width > 64) {
        const unsigned spill = 64 - shift;  // bits that went into the first word
        std::uint64_t& second = key[bit / 64 + 1];
        second = (second & ~(mask >> spill)) | (value >> spill);
    }
}

// A sponge on no line with another leaves its counts huge. Most pairs share no line, which the
// branch predictor learns; on a shared line, the sponge behind the other wraps to a huge count.
inline void SearchBoard::findFreeSteps() {
    const std::size_t sponges = places_.size();
    for (FreeSteps& free : free_) free.fill(~std::uint32_t{0});
    const auto nearer = [](std::uint32_t& free, std::int32_t distance) {
        free = std::min(free, static_cast<std::uint32_t>(distance - 1));
    };
    constexpr auto up = static_cast<std::size_t>(MOVE_DIRECTION::UP);
    constexpr auto down = static_cast<std::size_t>(MOVE_DIRECTION::DOWN);
    constexpr auto left = static_cast<std::size_t>(MOVE_DIRECTION::LEFT);
    constexpr auto right = static_cast<std::size_t>(MOVE_DIRECTION::RIGHT);
    // Each pair once: what blocks one sponge going one way blocks the other coming back.
    for (std::size_t a = 0; a < sponges; ++a)
        for (std::size_t b = a + 1; b < sponges; ++b) {
            const std::int32_t rows = spongeRows_[b] - spongeRows_[a];
            const std::int32_t cols = spongeCols_[b] - spongeCols_[a];
            if (cols == 0) {
                nearer(free_[a][down], rows);
                nearer(free_[a][up], -rows);
                nearer(free_[b][up], rows);
                nearer(free_[b][down], -rows);
            } else if (rows == 0) {
                nearer(free_[a][right], cols);
                nearer(free_[a][left], -cols);
                nearer(free_[b][left], cols);
                nearer(free_[b][right], -cols);
            }
        }
}

// The key after the sponge slides `steps` cells from `from`: a prefix of its run painted, its
// place and the one-move flag written. What it reads of the board is copied into `writing`
// first: the compiler cannot tell the children's words from the board's own counts, so it
// would read them again after every word written.
template <int W>
inline void SearchBoard::writeChild(const KeyWriting& writing, int sponge, const Mover& mover,
                                    std::uint32_t from, const Run& run, std::uint32_t steps,
                                    std::uint64_t* child, std::uint64_t* painted) const {
    const std::size_t words = W > 0 ? static_cast<std::size_t>(W) : writing.words;
    const std::uint64_t* entered = writing.runTiles + run.tiles + (steps - 1) * writing.runWords;
    const std::uint64_t* goal = writing.goalTiles + mover.goal;
    // Keys are a few words: a plain loop beats a call to memmove.
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t word = writing.key[w];
        if (w < writing.tileWords) {
            word = (word & ~entered[w]) | (entered[w] & goal[w]);
            painted[w] |= entered[w];
        }
        child[w] = word;
    }
    // A slide ends on the grid, so its stop is its own code.
    const std::uint32_t stop = run.slide.cell(steps - 1);
    if (mover.placeBit != kShared)
        writeKeyBits(child, mover.placeBit, writing.placeBits, stop);
    else
        writeMovedCodes(groups_[groupOf_[sponge]], from, stop, child);
    child[writing.spentWord] |= mover.spent;
}

inline SearchBoard::KeyWriting SearchBoard::keyWriting() const {
    return {keys_.data() + top(), runTiles_.data(), goalTiles_.data(), words_,
            tileWords_,           runWords_,        spentBit_ / 64,    placeBits_};
}

template <int W>
std::uint32_t SearchBoard::childKey(int sponge, MOVE_DIRECTION direction, std::uint64_t* child) {
    if (sponge == oneMoveSponge_ && spent_) return noMove;
    findFreeSteps();
    const std::uint32_t from = places_[sponge];
    const Run& run = runs_[std::size_t{from} * 4 + static_cast<std::size_t>(direction)];
    const std::uint32_t steps =
        std::min(run.slide.length, free_[sponge][static_cast<std::size_t>(direction)]);
    if (steps == 0) return noMove;
    writeChild<W>(keyWriting(), sponge, movers_[sponge], from, run, steps, child, painted_.data());
    return run.slide.cell(steps - 1);
}

template <int W>
int SearchBoard::children(std::uint64_t* keys, Swipe* swipes) {
    findFreeSteps();
    const KeyWriting writing = keyWriting();
    const std::size_t words = W > 0 ? static_cast<std::size_t>(W) : writing.words;
    const int sponges = static_cast<int>(places_.size());
    const std::uint32_t* places = places_.data();
    const Run* allRuns = runs_.data();
    const FreeSteps* allFree = free_.data();
    const Mover* movers = movers_.data();
    const int idle = spent_ ? oneMoveSponge_ : -1;  // the sponge that can no longer move
    // Gathered apart from the board's, which the compiler cannot keep apart from the keys.
    std::array<std::uint64_t, (W > 0 ? W : 1)> gathered{};
    std::uint64_t* painted = W > 0 ? gathered.data() : painted_.data();
    int count = 0;
    for (int sponge = 0; sponge < sponges; ++sponge) {
        if (sponge == idle) continue;
        const std::uint32_t from = places[sponge];
        const Run* runs = allRuns + std::size_t{from} * 4;
        const FreeSteps free = allFree[sponge];
        const Mover mover = movers[sponge];
        for (std::size_t d = 0; d < 4; ++d) {
            const std::uint32_t steps = std::min(runs[d].slide.length, free[d]);
            if (steps == 0) continue;
            writeChild<W>(writing, sponge, mover, from, runs[d], steps,
                          keys + static_cast<std::size_t>(count) * words, painted);
            swipes[count++] = {sponge, static_cast<MOVE_DIRECTION>(d),
                               runs[d].slide.cell(steps - 1)};
        }
    }
    if constexpr (W > 0)
        for (std::size_t w = 0; w < writing.tileWords; ++w) painted_[w] |= gathered[w];
    return count;
}
