#pragma once
// The solver's compact state: what a board's future depends on, and nothing else. The sponges'
// cells (identical sponges sorted, since swapping them changes no outcome), whether the one-move
// sponge is spent, and one bit per tile: does it carry its goal now. A wrong tile's actual paint
// is forgotten on purpose: any later painter overwrites it, so only right or wrong matters.
#include <cstdint>
#include <span>
#include <vector>

#include "core/logical_board.h"

class StateCodec {
public:
    explicit StateCodec(const LogicalBoard& start);

    int wordsPerKey() const { return words_; }
    int tileCount() const { return tileCount_; }

    // Writes the board's key; ORs the tiles that carry any paint into `painted` (tileCount() bits).
    void encode(const LogicalBoard& board, std::span<uint64_t> key,
                std::span<uint64_t> painted) const;
    // The same for a board one swipe after the one whose key is `before`: sponge `sponge` slid in
    // `direction` from `from`. Only the tiles it entered can have changed, so only they are read.
    void encodeAfterSwipe(std::span<const uint64_t> before, const LogicalBoard& board, int sponge,
                          GridCell from, MOVE_DIRECTION direction, std::span<uint64_t> key,
                          std::span<uint64_t> painted) const;

private:
    void writeSponges(const LogicalBoard& board, std::span<uint64_t> key) const;
    void writeTile(const LogicalBoard& board, int tile, std::span<uint64_t> key,
                   std::span<uint64_t> painted) const;
    // Cell of a sponge as one number; a cell off the grid can only be the sponge's start cell.
    uint32_t cellCode(const LogicalBoard& board, GridCell cell) const;

    std::vector<std::vector<int>> groups_;  // sponges in key order; a group's cells are sorted
    mutable std::vector<uint32_t> scratch_;
    int tileCount_ = 0;
    int tileOffset_ = 0;  // first bit of the tiles
    int words_ = 0;
};

inline int bitWords(int bits) {
    return (bits + 63) / 64;
}
