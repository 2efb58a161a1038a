#pragma once
// The solver's board: a flat state that is its own compact key, played by apply and undo. The key
// holds what the future depends on and nothing else: one bit per tile (does it carry its goal
// now), the sponges' places (identical sponges sorted, since swapping them changes no outcome)
// and whether the one-move sponge is spent, packed bit to bit. A wrong tile's actual paint is
// forgotten on purpose: any later painter overwrites it, so only right or wrong matters.
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/solver/slide_table.h"

class SearchBoard {
public:
    SearchBoard(const LogicalBoard& start, const SlideTable& slides);

    // What childKey returns when the sponge does not move.
    static constexpr std::uint32_t noMove = ~std::uint32_t{0};

    // The key of the logical board's swipe on this state, written to `child` (wordsPerKey words),
    // and the place the sponge stops on; noMove when it does not move. The board stays as it is,
    // so a search reads a state's children without playing and taking back each swipe. W is the
    // words per key when fixed at compile time, 0 when read from the board.
    template <int W>
    std::uint32_t childKey(int sponge, MOVE_DIRECTION direction, std::uint64_t* child);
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
    std::uint32_t place(int sponge) const { return places_[sponge]; }
    bool oneMoveSpent() const { return spent_; }
    // Bit t of word t / 64 is set when tile t carries its goal; bits past the tiles are the
    // places' and mean nothing here.
    std::span<const std::uint64_t> rightTiles() const { return {key().data(), tileWords_}; }
    bool isSolved() const { return isSolved(key().data()); }
    bool isSolved(const std::uint64_t* key) const;
    // Tiles painted by any swipe applied or read so far (and at the start), whatever the paint.
    std::span<const std::uint64_t> paintedTiles() const { return painted_; }

private:
    struct Group {
        std::size_t bit;           // where its places start in the key
        std::vector<int> members;  // sponges in document order
    };
    struct Undo {
        int sponge;
        std::uint32_t from;
    };

    std::uint32_t stepsBeforeBlock(std::uint32_t from, MOVE_DIRECTION direction,
                                   std::uint32_t length) const;
    void writeGroup(const Group& group, int moved, std::uint32_t to, std::uint64_t* key);
    void buildRuns(const LogicalBoard& start);
    std::size_t top() const { return undos_.size() * words_; }

    const SlideTable& slides_;
    std::size_t words_ = 0;
    // The key of the start, then the key after each applied swipe, as a stack.
    std::vector<std::uint64_t> keys_;
    std::vector<Undo> undos_;
    std::vector<std::uint64_t> painted_;
    std::vector<std::uint32_t> places_;  // per sponge, document order
    std::vector<std::uint16_t> paints_;  // per sponge
    // Per slide (place * 4 + direction) and steps taken, the tiles entered: a slide cut short by
    // a sponge paints a prefix of its run, so painting is a few word operations.
    std::vector<std::uint64_t> runTiles_;
    std::vector<std::size_t> runOffset_;    // per slide: where its prefixes start in runTiles_
    std::vector<std::uint64_t> goalTiles_;  // per paint id: the tiles whose goal it is
    std::vector<std::int32_t> placeRows_, placeCols_;
    std::vector<Group> groups_;  // in key order
    std::vector<int> groupOf_;
    std::vector<std::uint64_t> solvedTiles_;
    std::vector<std::uint32_t> scratch_;
    std::size_t tileWords_ = 0;
    std::size_t spentBit_ = 0;
    unsigned placeBits_ = 1;
    int tileCount_ = 0;
    int oneMoveSponge_ = -1;
    bool spent_ = false;
};

inline std::size_t bitWords(std::size_t bits) {
    return (bits + 63) / 64;
}
