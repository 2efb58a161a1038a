#pragma once
// States known to lead to a win: those along a solution of the level. A state whose sponges stand
// where they stand in one of them (the one-move sponge spent alike), with at least its right
// tiles, wins too: the rest of that solution moves the sponges the same way, paints what it
// crosses the same way and leaves every other tile as it is. Keys are a SearchBoard's of the
// level; a board whose sponges all start on the grid keeps that layout in every later state.
#include <cstdint>
#include <span>
#include <vector>

#include "core/logical_board.h"
#include "core/move_list.h"

class KnownWins {
public:
    KnownWins(const LogicalBoard& start, std::span<const SpongeMove> solution);

    int wordsPerKey() const { return static_cast<int>(words_); }
    bool reached(const std::uint64_t* key) const;

private:
    std::size_t words_ = 0;
    std::vector<std::uint64_t> tileMask_;  // per key word, the bits that are tiles
    std::vector<std::uint64_t> keys_;      // the solution's states, one key after another
};
