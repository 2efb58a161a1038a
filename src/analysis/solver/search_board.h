#pragma once
// The solver's board: a flat state that is its own compact key, played by apply and undo. The key
// holds what the future depends on and nothing else: one bit per tile (does it carry its goal
// now), the sponges' places (identical sponges sorted, since swapping them changes no outcome)
// and whether the one-move sponge is spent. A wrong tile's actual paint is forgotten on purpose:
// any later painter overwrites it, so only right or wrong matters.
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/solver/slide_table.h"

class SearchBoard {
public:
    SearchBoard(const LogicalBoard& start, const SlideTable& slides);

    struct Undo {
        int sponge = -1;
        std::uint32_t from = 0;
        std::vector<std::uint64_t> key;
    };

    // The logical board's swipe on this state. False, and nothing changed, when the sponge did
    // not move. `undo` receives what restores the state before it.
    bool apply(int sponge, MOVE_DIRECTION direction, Undo& undo);
    void undo(const Undo& undo);
    // Puts the board in a state met before: its key and its sponges' places in document order.
    void load(std::span<const std::uint64_t> key, std::span<const std::uint32_t> places);
    std::span<const std::uint32_t> places() const { return places_; }

    std::span<const std::uint64_t> key() const { return key_; }
    int wordsPerKey() const { return static_cast<int>(key_.size()); }
    int tileCount() const { return tileCount_; }
    int spongeCount() const { return static_cast<int>(places_.size()); }
    std::uint32_t place(int sponge) const { return places_[sponge]; }
    bool oneMoveSpent() const { return spent_; }
    // Bit t of word t / 64 is set when tile t carries its goal; bits past the tiles are the
    // places' and mean nothing here.
    std::span<const std::uint64_t> rightTiles() const { return {key_.data(), tileWords_}; }
    bool isSolved() const;
    // Tiles painted by any swipe applied so far (and at the start), whatever the paint.
    std::span<const std::uint64_t> paintedTiles() const { return painted_; }

private:
    void writeGroup(int group);
    void writeByte(std::size_t byte, std::uint32_t value);
    void writeBytes(std::size_t byte, int count, std::uint64_t value);
    void buildRuns(const LogicalBoard& start);

    const SlideTable& slides_;
    std::vector<std::uint64_t> key_;
    std::vector<std::uint64_t> painted_;
    std::vector<std::uint32_t> places_;     // per sponge, document order
    std::vector<std::uint16_t> occupants_;  // sponges per place
    std::vector<std::uint16_t> paints_;     // per sponge
    // Per slide (place * 4 + direction) and steps taken, the tiles entered: a slide cut short by
    // a sponge paints a prefix of its run, so painting is a few word operations.
    std::vector<std::uint64_t> runTiles_;
    std::vector<std::size_t> runOffset_;    // per slide: where its prefixes start in runTiles_
    std::vector<std::uint64_t> goalTiles_;  // per paint id: the tiles whose goal it is
    std::vector<std::int32_t> placeRows_, placeCols_;
    std::vector<std::vector<int>> groups_;  // sponges in key order
    std::vector<int> groupOf_;
    std::vector<std::size_t> groupByte_;  // where a group's places start in the key
    std::vector<std::uint64_t> solvedTiles_;
    std::vector<std::uint32_t> scratch_;
    std::size_t tileWords_ = 0;
    std::size_t spentByte_ = 0;
    int placeBytes_ = 1;
    int tileCount_ = 0;
    int oneMoveSponge_ = -1;
    bool spent_ = false;
};

inline std::size_t bitWords(std::size_t bits) {
    return (bits + 63) / 64;
}
