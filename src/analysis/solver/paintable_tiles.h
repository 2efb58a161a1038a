#pragma once
// The tiles that some swipe can still make right from a state. Where sponges can go does not
// depend on paint, so this is a search over the sponges' places alone (the one-move sponge spent
// or not), far smaller than the level's states: every place the sponges can reach together, and
// the goal tiles each swipe from there crosses with its own paint. A wrong tile outside them can
// never be made right: a proof of a dead end the solver may be too small to find.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/logical_board.h"

// One bit a tile (bit t of word t / 64); nothing when the sponges' places together outgrow
// maxStates.
std::optional<std::vector<std::uint64_t>> paintableTiles(const LogicalBoard& board,
                                                         std::uint64_t maxStates);

// Whether a wrong tile of the board lies outside the paintable ones; nothing past maxStates.
std::optional<bool> losesATile(const LogicalBoard& board, std::uint64_t maxStates);
// The same for paintable tiles already worked out.
bool losesATile(const LogicalBoard& board, std::span<const std::uint64_t> paintable);

// The paintable tiles of every place state that a level reaches from its start, all worked out
// by one search: a state's own swipes' tiles joined over every state it reaches (each strongly
// connected group of states shares them), for the many states of one level that are asked about.
class LevelPaintableTiles {
public:
    // Nothing when the places together outgrow maxStates.
    static std::optional<LevelPaintableTiles> of(const LogicalBoard& start,
                                                 std::uint64_t maxStates);
    ~LevelPaintableTiles();
    LevelPaintableTiles(LevelPaintableTiles&&) noexcept;

    // Of the state of this key of the start's SearchBoard (its tile bits play no part); empty
    // when the start never reaches its places. Not for two threads at once.
    std::span<const std::uint64_t> find(std::span<const std::uint64_t> key) const;
    std::span<const std::uint64_t> ofStart() const;

private:
    struct Search;
    explicit LevelPaintableTiles(std::unique_ptr<Search> search);
    std::unique_ptr<Search> search_;
};
