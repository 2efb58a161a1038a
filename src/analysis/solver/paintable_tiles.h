#pragma once
// The tiles that some swipe can still make right from a state. Where sponges can go does not
// depend on paint, so this is a search over the sponges' places alone (the one-move sponge spent
// or not), far smaller than the level's states: every place the sponges can reach together, and
// the goal tiles each swipe from there crosses with its own paint. A wrong tile outside them can
// never be made right: a proof of a dead end the solver may be too small to find.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/logical_board.h"

// One bit a tile (bit t of word t / 64); nothing when the sponges' places together outgrow
// maxStates.
std::optional<std::vector<std::uint64_t>> paintableTiles(const LogicalBoard& board,
                                                         std::uint64_t maxStates);

// Whether a wrong tile of the board lies outside the paintable ones; nothing past maxStates.
std::optional<bool> losesATile(const LogicalBoard& board, std::uint64_t maxStates);
